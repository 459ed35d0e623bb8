// The 770 field table's reader and writer, and what each page's save writes.
#include <gtest/gtest.h>

#include "archive/files.h"
#include "m770/fixtures.h"
#include "m770/frontespizio.h"
#include "m770/preparation.h"
#include "m770/representative.h"
#include "m770/substitute.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace m770;
using namespace m770_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class Frontespizio : public ::testing::Test {
protected:
    // The test framework makes a new fixture object for each test, so files and messages never
    // carry over from one test to the next.
    TempRoot root;
    RecordingMessages msgs;

    template <class Page>
    static std::set<int> slotsOf(const std::vector<kit::BoxSpec>& boxes, int record) {
        std::set<int> p;
        for (const kit::BoxSpec& b : boxes)
            for (int i : positionsOf({b.field.slot}, record)) p.insert(i);
        return p;
    }
    // Each box of a page gets a full-width new value; the page's save must
    // change exactly the positions of its boxes' slots in records 1 and 3, and
    // nothing else of the file.
    template <class Page, class Load, class Save>
    void saveChangesOnlyItsSlots(const std::vector<kit::BoxSpec>& boxes, Load load, Save save) {
        // The substitute page loads the legal nature from record 1 but saves it into record 3, so
        // the set starts with both alike.
        const Set set = Set().sameLegalNature();
        makeSet(root, set.file());
        Page page;
        load(page);
        ASSERT_TRUE(page.readOk);
        // The pattern holds letters only and the new value digits only, so each position of a slot
        // differs. Slot 93, for example, gets 24 times the digit 3.
        for (const kit::BoxSpec& b : boxes) page.tx[static_cast<size_t>(b.index)] = digitsOf(b.field.slot);
        ASSERT_TRUE(save(page));
        const std::string after = companyFile(root);
        // changedPositions compares only as far as the shorter text, so a file that grew or shrank
        // has to be caught here.
        ASSERT_EQ(after.size(), set.file().size());
        // positionsOf passes over a slot that lies in the other record, so each box adds its
        // positions to one of the two sets only. Record n starts at offset (n - 1) * 1200.
        std::set<int> want1, want3;
        for (const kit::BoxSpec& b : boxes) {
            for (int i : positionsOf({b.field.slot}, 1)) want1.insert(i);
            for (int i : positionsOf({b.field.slot}, 3)) want3.insert(i);
        }
        EXPECT_EQ(changedPositions(set.record1, after.substr(0, 1200)), want1);
        EXPECT_EQ(after.substr(1200, 1200), store::pad(kCounters, 1200));
        EXPECT_EQ(changedPositions(set.record3, after.substr(2400, 1200)), want3);
        EXPECT_EQ(after.substr(3600), set.record4 + set.record5);
    }
};

TEST_F(Frontespizio, EveryPageGivesTheFileBackByteForByteWhenNothingChanged) {
    // Without equal legal natures the substitute page would change the file even when nobody
    // typed: it shows record 1's value and writes it into record 3.
    const Set set = Set().sameLegalNature();
    makeSet(root, set.file());
    FrontTable t{};
    // Starts as the opposite of the expected answer, so that the true can only come from the call.
    bool inUse = false;
    ASSERT_TRUE(loadFrontespizioTable(t, LegalNature::FromRecord3, &inUse));
    EXPECT_TRUE(inUse);
    EXPECT_EQ(store::shared().currentChannel, 1);
    EXPECT_EQ(store::shared().recordNumber, 1);
    // Offset 20 and length 48 cover positions 21 to 68, the surname and the name of 24 characters
    // each.
    EXPECT_EQ(store::shared().substituteName, set.record1.substr(20, 48));
    ASSERT_TRUE(saveFrontespizioRecords(t));
    EXPECT_EQ(companyFile(root), set.file());

    SubstitutePage s;
    loadSubstitute(s);
    ASSERT_TRUE(saveSubstitute(s));
    EXPECT_EQ(companyFile(root), set.file());
    RepresentativePage r;
    loadRepresentative(r);
    ASSERT_TRUE(saveRepresentative(r));
    EXPECT_EQ(companyFile(root), set.file());
    PreparationPage p;
    loadPreparation(p);
    ASSERT_TRUE(savePreparation(p));
    EXPECT_EQ(companyFile(root), set.file());
}

TEST_F(Frontespizio, EachPageSaveChangesOnlyTheSlotsOfItsBoxes) {
    {
        // The trace lasts until the closing brace and names the page in a failure. A failed
        // assertion leaves only the helper, so the pages after it are still tested.
        SCOPED_TRACE("sosti770");
        saveChangesOnlyItsSlots<SubstitutePage>(substituteBoxes(), loadSubstitute, saveSubstitute);
    }
    {
        SCOPED_TRACE("rap770");
        saveChangesOnlyItsSlots<RepresentativePage>(representativeBoxes(), loadRepresentative, saveRepresentative);
    }
    {
        SCOPED_TRACE("REDAZ");
        saveChangesOnlyItsSlots<PreparationPage>(preparationBoxes(), loadPreparation, savePreparation);
    }
}

// Each page cuts a box to its slot's width before the trim: of a text with
// leading blanks longer than the slot, the slot keeps what stood within its
// width, without the blanks.
TEST_F(Frontespizio, EachPageSaveCutsABoxToItsSlotBeforeTheTrim) {
    // 52 letters, so the text is longer than any slot it is put into here.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::string longer = "  " + letters;
    auto stored = [&](int slot) {
        const store::Field& f = archive::front770Field(slot);
        const int n = slot < archive::kFront770FirstSlot ? 1 : 3;
        return record(root, n).substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
    };
    makeSet(root, Set().file());
    SubstitutePage s;
    loadSubstitute(s);
    s.tx[4] = longer;  // slot 5, 24 wide
    ASSERT_TRUE(saveSubstitute(s));
    // Cutting to 24 keeps the two blanks and the letters A to V; the trim then leaves 22 letters,
    // padded back to 24. Trimming first would have kept 24 letters.
    EXPECT_EQ(stored(5), letters.substr(0, 22) + "  ");
    RepresentativePage r;
    loadRepresentative(r);
    r.tx[2] = longer;  // slot 93, 24 wide
    ASSERT_TRUE(saveRepresentative(r));
    EXPECT_EQ(stored(93), letters.substr(0, 22) + "  ");
    PreparationPage p;
    loadPreparation(p);
    // Cut to two characters this is a blank and 1, stored as 1 and a blank; the A is lost.
    p.tx[9] = " 1A";  // slot 77, 2 wide
    // Cut to one character only a blank is left, so the X never reaches the slot.
    p.tx[1] = "  X";  // slot 68, 1 wide
    // A fiscal code is kept in capitals, without its outer blanks.
    p.tx[17] = "  rssmra80a01h501u";  // slot 79, 16 wide
    ASSERT_TRUE(savePreparation(p));
    EXPECT_EQ(stored(77), "1 ");
    EXPECT_EQ(stored(68), " ");
    EXPECT_EQ(stored(79), "RSSMRA80A01H501U");
    // Slot 5 belongs to the substitute page; the two saves made since must have left it alone.
    EXPECT_EQ(stored(5), letters.substr(0, 22) + "  ");
}

TEST_F(Frontespizio, TheSubstitutePageShowsTheLegalNatureOfRecordOneAndSavesItIntoRecordThree) {
    // Slot 49 is the legal nature in record 1, slot 56 the one in record 3. Different values show
    // which of them a page has read.
    makeSet(root, Set().slot(49, "24").slot(56, "3").file());
    SubstitutePage s;
    loadSubstitute(s);
    EXPECT_EQ(s.tx[15], "24");
    RepresentativePage r;
    loadRepresentative(r);
    EXPECT_EQ(r.table[56], "3 ");
    PreparationPage p;
    loadPreparation(p);
    EXPECT_EQ(p.table[56], "3 ");

    s.tx[15] = "5";
    ASSERT_TRUE(saveSubstitute(s));
    EXPECT_EQ(record(root, 3).substr(38, 2), "5 ");
    EXPECT_EQ(record(root, 1).substr(455, 2), "24");
    SubstitutePage again;
    loadSubstitute(again);
    // The 5 went into record 3, while the page reads record 1, so 24 comes back.
    EXPECT_EQ(again.tx[15], "24");
}

TEST_F(Frontespizio, ANewSetGetsItsRecordThreeAtTheFirstSave) {
    makeSet(root, newSetFile());
    FrontTable t{};
    bool inUse = true;
    ASSERT_TRUE(loadFrontespizioTable(t, LegalNature::FromRecord3, &inUse));
    EXPECT_FALSE(inUse);
    RepresentativePage r;
    loadRepresentative(r);
    ASSERT_TRUE(r.readOk);
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(store::isBlank(r.tx[static_cast<size_t>(i)])) << i;
    r.tx[2] = "  ROSSI";
    ASSERT_TRUE(saveRepresentative(r));
    const std::string rec3 = record(root, 3);
    // The 310 blanks run up to the surname's slot at position 312. The fields end at position 442,
    // and the remaining 758 characters are NUL.
    EXPECT_EQ(rec3.substr(0, 311), "$" + std::string(310, ' '));
    EXPECT_EQ(rec3.substr(311, 24), store::pad("ROSSI", 24));
    EXPECT_EQ(rec3.substr(335, 442 - 335), std::string(442 - 335, ' '));
    EXPECT_EQ(rec3.substr(442), std::string(758, '\0'));
    const std::string rec1 = record(root, 1);
    EXPECT_EQ(rec1.substr(0, 457), "$" + std::string(456, ' '));
    EXPECT_EQ(rec1.substr(457), std::string(743, '\0'));
    // The file ended 14 characters into record 2. Writing record 3 at offset 2400 leaves a gap,
    // which reads as 1186 NUL characters.
    EXPECT_EQ(record(root, 2), store::pad(kCounters, 14) + std::string(1186, '\0'));
}

TEST_F(Frontespizio, NoSetNoFile) {
    store::shared().currentCuCode = "7";
    FrontTable t{};
    EXPECT_FALSE(loadFrontespizioTable(t, LegalNature::FromRecord3));
    EXPECT_FALSE(saveFrontespizioRecords(t));
    EXPECT_FALSE(root.exists(archive::companyFile("7")));

    // The current-code file now names a set too, but there is still no company file behind it.
    // Only this opening speaks; the load and the save above failed without a message.
    root.write(archive::kCurrentCodeFile, "$7");
    EXPECT_FALSE(openDeclarationSet());
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la dichiarazione su cui lavorare"});
    EXPECT_FALSE(root.exists(archive::companyFile("7")));
    EXPECT_TRUE(msgs.shown.back().title == "tresko");
}

TEST_F(Frontespizio, AWriterAfterEscOpensTheFileAgain) {
    const Set set;
    makeSet(root, set.file());
    PreparationPage p;
    loadPreparation(p);
    store::closeAllChannels();  // Esc on a page above
    p.tx[1] = "X";
    ASSERT_TRUE(savePreparation(p));
    // Box 1 is slot 68, one character at position 169 of record 3.
    EXPECT_EQ(record(root, 3)[168], 'X');
}

TEST_F(Frontespizio, NothingIsSavedOverRecordsThatCouldNotBeReadNorClaimedWhenAWriteFails) {
    // A new set: record 1 can be written, record 3 lies past the file's end.
    makeSet(root, newSetFile());
    msgs.clear();
    PreparationPage p;
    loadPreparation(p);
    ASSERT_TRUE(p.readOk);
    {
        // The limit is lifted at the closing brace, before the next part replaces the file.
        NoGrowth full(root);
        EXPECT_FALSE(savePreparation(p));
        RepresentativePage r2;
        loadRepresentative(r2);
        EXPECT_FALSE(saveRepresentative(r2));
    }
    ASSERT_FALSE(msgs.texts().empty());
    // Looks only at how the message begins, so the error number after it may vary.
    EXPECT_EQ(msgs.texts().front().rfind("Errore di lettura tipo ", 0), 0u);

    msgs.clear();
    breakReads(root);
    SubstitutePage s;
    loadSubstitute(s);
    EXPECT_FALSE(s.readOk);
    // A page that was never read holds no real data, and saving it would blank the records. The
    // failed load must therefore block the save.
    EXPECT_FALSE(saveSubstitute(s));
    RepresentativePage r;
    loadRepresentative(r);
    EXPECT_FALSE(r.readOk);
    EXPECT_FALSE(saveRepresentative(r));
    ASSERT_FALSE(msgs.texts().empty());
    EXPECT_EQ(msgs.texts().front().rfind("Errore di lettura tipo ", 0), 0u);
}

}  // namespace
