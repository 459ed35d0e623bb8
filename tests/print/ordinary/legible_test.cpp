// Names, addresses and e-mails that fill their fields stay legible on every
// page of the ordinary and of the self-employed CU.
#include <gtest/gtest.h>

#include "print/legible.h"
#include "print/ordinary/ordinaryprint.h"
#include "print/ordinary/selfemployedprint.h"

using namespace print_fixture;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class LegiblePrint : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    FakeViewer viewer;
    printkit::FrontTable front{};

    void SetUp() override {
        writeTemplates(root, ordinaryTemplates());
        writeTemplates(root, {"cus124.pdf", "cus824.pdf"});
        const std::string record1 = companyRecord1(legible::fullFront());
        writeSet(root, "1", record1, counters("3", 1, 1), {legible::fullEmployee()}, {legible::fullSelfEmployed()});
        chooseSet("1");
        archive::cutFrontespizio(record1, "", front);
    }
};

TEST_F(LegiblePrint, OrdinaryCertificate) {
    ASSERT_TRUE(ordinary::printOrdinaryCU(front, "1", "1", ordinary::ordinaryOutputPath()).written);
    const auto pages = pdffixture::printedPages(root.native(ordinary::ordinaryOutputPath()));
    ASSERT_EQ(pages.size(), 15u);  // the frontespizio, the quadro CT, the employee's 13
    // The e-mail of page 3 shrinks before the activity code, which stays.
    const auto& page3 = pages[2].texts;
    ASSERT_EQ(page3.at(9).text, "ufficio.personale@costruzionisud.it");
    EXPECT_DOUBLE_EQ(page3.at(9).size, 8.908);  // 6.6 cm for 35 characters
    EXPECT_DOUBLE_EQ(page3.at(10).size, 10);
    legible::expectLinesApart(root.native(ordinary::ordinaryOutputPath()));
    EXPECT_TRUE(msgs.texts().empty());
}

TEST_F(LegiblePrint, SelfEmployedCertificate) {
    ASSERT_TRUE(ordinary::printSelfEmployedCU(front, "1", "1", ordinary::selfEmployedOutputPath()).written);
    ASSERT_EQ(pdffixture::printedPages(root.native(ordinary::selfEmployedOutputPath())).size(), 2u);
    legible::expectLinesApart(root.native(ordinary::selfEmployedOutputPath()));
}

}  // namespace
