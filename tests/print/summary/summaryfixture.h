#pragma once
// Set 1 with its employees over the summary templates, printed and read back.
#include <gtest/gtest.h>

#include "print/kit/printfiles.h"
#include "print/printfixture.h"
#include "print/summary/summaryprint.h"

namespace summary_fixture {

using print_fixture::Values;

class SummarySet : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    print_fixture::FakeViewer viewer;
    printkit::FrontTable front{};

    void SetUp() override { print_fixture::writeTemplates(root, print_fixture::summaryTemplates()); }

    // Set 1 with these employees and this record 1, chosen; the dialog's table cut.
    void set(const std::vector<std::string>& employees, const Values& record1 = {}) {
        using namespace print_fixture;
        writeSet(root, "1", companyRecord1(record1), counters("1", static_cast<int>(employees.size()), 0), employees);
        chooseSet("1");
        archive::cutFrontespizio(companyRecord1(record1), "", front);
    }
    // The print of the range, written and shown in the viewer: its pages.
    std::vector<pdffixture::PrintedPage> print(const std::string& from = "1", const std::string& to = "100",
                                               const std::string& choices = "N",
                                               summary::Variant variant = summary::Variant::Summary) {
        viewer.opened.clear();
        const auto run = summary::printSummaryCU(front, from, to, choices, summary::summaryOutputPath(), variant);
        EXPECT_TRUE(run.written);
        EXPECT_EQ(viewer.opened.size(), 1u);
        return pdffixture::printedPages(root.native(summary::summaryOutputPath()));
    }
};

}  // namespace summary_fixture
