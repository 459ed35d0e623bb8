#include <gtest/gtest.h>

#include "archive/tables.h"
#include "header/commitment.h"
#include "header/fixtures.h"
#include "header/pickers.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

std::string headerRecord(const std::string& f5, const std::string& f6, const std::string& f18, const std::string& f21,
                         const std::string& f22) {
    std::string r = blankRecord();
    auto put = [&](int field, const std::string& t) {
        r.replace(static_cast<size_t>(archive::cuHeaderField(field).pos - 1), t.size(), t);
    };
    put(3, "RSSMRA80A01H501U");
    put(5, f5);
    put(6, f6);
    put(18, f18);
    put(20, "NTRMDR80A01H501T");
    put(21, f21);
    put(22, f22);
    return r;
}

class Commitment : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;

    void SetUp() override {
        std::string reg;
        for (int n = 1; n <= 7; ++n) {
            std::string r(500, ' ');
            r[0] = '$';
            r.replace(19, 24, store::fit("  STUDIO " + std::to_string(n), 24));
            r.replace(43, 20, store::fit("SRL", 20));
            reg += r;
        }
        root.write(archive::registerPath(), reg);
    }
};

TEST_F(Commitment, BoxesFromTheRecordAndTheRegister) {
    CommitmentView view;
    fillCommitmentBoxes(view, headerRecord("ROSSI", "   MARIO", "07", "2", "15032024"));
    EXPECT_EQ(view.tx[3], "ROSSI MARIO" + std::string(16, ' '));
    EXPECT_EQ(view.tx[4], "RSSMRA80A01H501U");
    EXPECT_EQ(view.tx[2], "NTRMDR80A01H501T");
    EXPECT_EQ(view.tx[5], "2");
    EXPECT_EQ(view.tx[6], "Predisposta dal sogg. trasmittente");
    EXPECT_EQ(view.tx[7], "15/03/2024");
    EXPECT_EQ(view.tx[1], "STUDIO 7 " + store::pad("SRL", 20));
    EXPECT_EQ(store::shared().substituteName, "ROSSI MARIO");
    EXPECT_TRUE(msgs.shown.empty());

    // No intermediary: told, and the first one of the register is used.
    fillCommitmentBoxes(view, headerRecord("ROSSI", "MARIO", "  ", " ", ""));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kCheckIntermediary});
    EXPECT_EQ(view.tx[1], "STUDIO 1 " + store::pad("SRL", 20));
    EXPECT_EQ(view.tx[7], "  /  /    ");
}

TEST_F(Commitment, TypeText) {
    for (const char* t : {"1", " ", "", "x"}) EXPECT_EQ(commitmentTypeText(t), "Predisposta dal contribuente") << t;
    EXPECT_EQ(commitmentTypeText("2"), "Predisposta dal sogg. trasmittente");
}

// The view is read from record 1 of the set chosen, and from no other: without
// a set nothing loads and the page would print its title alone. (Where each
// text lands on the page, and where the PDF goes, the print test of the
// commitment window reads back from the PDF.)
TEST_F(Commitment, TheViewLoadsFromTheChosenSetOnly) {
    makeSet(root, headerRecord("ROSSI", "MARIO", "3", "1", "01022024"));
    CommitmentView view;
    ASSERT_TRUE(loadCommitmentView(view));
    EXPECT_EQ(view.tx[1], "STUDIO 3 " + store::pad("SRL", 20));
    EXPECT_EQ(store::trim(view.tx[3]), "ROSSI MARIO");
    EXPECT_EQ(view.tx[7], "01/02/2024");
    EXPECT_EQ(commitmentTexts(view)[0].text, view.tx[1]);

    store::shared().currentCuCode = "";
    CommitmentView none;
    EXPECT_FALSE(loadCommitmentView(none));
    const auto texts = commitmentTexts(none);
    EXPECT_EQ(texts[1].text, kCommitmentTitle);
    for (size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_EQ(store::trim(texts[i].text), "") << i;
}

}  // namespace
