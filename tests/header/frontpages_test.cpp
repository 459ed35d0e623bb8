/*
 * Runs the three front pages' load, save, reload and box-exit functions against company files
 * under a temporary root, then compares the stored bytes. A test writes record 1, loads a page
 * from the set named by the shared current code, changes entries of `tx` and saves; the index of a
 * saved box is also the number of its field. A load has to succeed before a save will write, and a
 * save reads the record again so that it replaces its own fields alone. The pages meet only
 * through that record and the shared state, so several tests open two or three pages at once and
 * save them in turn.
 */
#include <gtest/gtest.h>

#include "archive/cuheader.h"
#include "header/fixtures.h"
#include "header/frontpages.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// Each test gets its own root and message recorder, so files and messages do not carry over from
// one test to the next.
class FrontPages : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;

    // Saves one page over the pattern record and returns the positions that
    // changed; the record must stay 1200 characters with a blank filler.
    template <class Page, class Save>
    std::set<int> saveOverPattern(Page& page, const shell::BoxRows& rows, Save save) {
        // Taken before the boxes are filled, so the diff holds what the save did and nothing from
        // the set-up.
        const std::string before = companyRecord1(root);
        // The pattern has letters only, so a digit differs at every position it lands on and no
        // written byte can hide. Field 33, for example, is filled with "3" over its full width.
        for (int b : savedBoxes(rows)) page.tx[static_cast<size_t>(b)] = digitsOfWidth(b);
        EXPECT_TRUE(save(page, rows));
        const std::string after = companyRecord1(root);
        EXPECT_EQ(after.substr(0, 1), "$");
        // The pattern's filler is "#", so blanks here prove that the save rewrote positions 458 to
        // 1200 and did not copy them.
        EXPECT_EQ(after.substr(457), std::string(743, ' '));
        // The counters record starts at offset 1200, right after record 1. A save that wrote one
        // character too many, or rewrote the file from record 1 alone, would damage it.
        EXPECT_EQ(root.read(archive::companyFile(kCode)).substr(1200, 14), "$350  50  100 ");
        return changedPositions(before, after);
    }
};

// ---- Byte diffs: each save writes its own fields and nothing else -----------

TEST_F(FrontPages, SubstituteSaveWritesOnlyItsFields) {
    makeSet(root, patternRecord());
    SubstitutePage page;
    loadSubstitutePage(page, substituteRows());
    ASSERT_TRUE(page.readOk);
    // The pattern runs from "A" to "W" and has "L" at position 202, so this "X" comes from the
    // load and not from the record.
    EXPECT_EQ(page.tx[17], "X");
    // Box 47 shows the code of the chosen set, again in place of the letters stored there.
    EXPECT_EQ(page.tx[47], "12");
    const auto changed = saveOverPattern(page, substituteRows(), saveSubstitutePage);
    // Fields 17 and 47 are in the list although the save stores "X" and the set code there: both
    // differ from the pattern's letters, and the ten blanks after "12" count as changes too.
    EXPECT_EQ(changed, positionsOf({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 24, 25, 26, 27, 28, 29, 30, 31, 44, 45, 46, 47, 49}));
    const std::string rec = companyRecord1(root);
    EXPECT_EQ(rec.substr(201, 1), "X");
    EXPECT_EQ(rec.substr(431, 12), store::pad("12", 12));
    EXPECT_EQ(page.tx[47], store::pad("12", 12));  // the boxes show what was stored
}

TEST_F(FrontPages, IntermediarySaveWritesOnlyItsFields) {
    makeSet(root, patternRecord());
    IntermediaryPage page;
    loadIntermediaryPage(page, intermediaryRows());
    ASSERT_TRUE(page.readOk);
    const auto changed = saveOverPattern(page, intermediaryRows(), saveIntermediaryPage);
    // Equality works both ways: a field missing from the save fails the test just as a field too
    // many does.
    EXPECT_EQ(changed, positionsOf({18, 19, 20, 21, 22, 23, 39, 41}));
}

TEST_F(FrontPages, QuadroCtSaveWritesOnlyItsFields) {
    makeSet(root, patternRecord());
    QuadroCtPage page;
    loadQuadroCtPage(page, quadroCtRows());
    ASSERT_TRUE(page.readOk);
    // Typed into the boxes it only shows: never written from there.
    page.tx[20] = page.tx[39] = page.tx[41] = "typed";
    // Boxes 20, 39 and 41 belong to the intermediary page. If this save took them from its own
    // boxes, their positions would turn up in the diff.
    const auto changed = saveOverPattern(page, quadroCtRows(), saveQuadroCtPage);
    EXPECT_EQ(changed, positionsOf({8, 33, 34, 35, 36, 37, 38}));
}

// ---- Values as each save stores them ----------------------------------------

TEST_F(FrontPages, SubstituteSaveOnANewSet) {
    makeSet(root, blankRecord());
    SubstitutePage page;
    loadSubstitutePage(page, substituteRows());
    EXPECT_EQ(page.nameLine, "Nuova Certificazione");
    // Box 17 is left out because the load puts an "X" there even for a blank record, and the loop
    // stops before box 47, which holds the set code.
    for (int i = 1; i <= 46; ++i) {
        if (i == 17) continue;
        EXPECT_TRUE(store::isBlank(page.tx[static_cast<size_t>(i)])) << i;
    }
    page.tx[49] = "5";
    // Two blanks, eleven digits and three blanks make exactly the field's 16 characters. A save
    // that only fitted the text would keep the leading blanks; trimming first gives the digits
    // followed by five blanks.
    page.tx[3] = "  12345678903   ";
    ASSERT_TRUE(saveSubstitutePage(page, substituteRows()));
    const std::string rec = companyRecord1(root);
    EXPECT_EQ(rec.substr(3, 16), "12345678903     ");
    EXPECT_EQ(rec.substr(455, 2), "5 ");
    EXPECT_EQ(rec.substr(201, 1), "X");
    EXPECT_EQ(rec.substr(431, 12), store::pad("12", 12));
    // Saving again works the same way.
    ASSERT_TRUE(saveSubstitutePage(page, substituteRows()));
    // The first save left padded texts in the boxes, so this also shows that trimming and padding
    // them again gives the same bytes.
    EXPECT_EQ(companyRecord1(root), rec);
}

TEST_F(FrontPages, SubstituteSaveKeepsStoredFieldsWhateverTheFieldTableHolds) {
    makeSet(root, patternRecord());
    SubstitutePage page;
    loadSubstitutePage(page, substituteRows());
    // Another window used the shared field table meanwhile.
    for (int i = 1; i <= 49; ++i) store::shared().fieldTable[static_cast<size_t>(i)] = "??";
    ASSERT_TRUE(saveSubstitutePage(page, substituteRows()));
    const std::string before = patternRecord(), after = companyRecord1(root);
    for (int f : {18, 19, 20, 21, 22, 23, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 48}) {
        const store::Field& d = archive::cuHeaderField(f);
        EXPECT_EQ(after.substr(static_cast<size_t>(d.pos - 1), static_cast<size_t>(d.width)),
                  before.substr(static_cast<size_t>(d.pos - 1), static_cast<size_t>(d.width)))
            << f;
    }
}

TEST_F(FrontPages, IntermediarySaveTrimsPadsAndCuts) {
    makeSet(root, blankRecord());
    IntermediaryPage page;
    loadIntermediaryPage(page, intermediaryRows());
    EXPECT_EQ(page.tx[21], "2");  // blank type shows as 2
    EXPECT_EQ(page.tx[7], "Dichiarazione predisposta dal Soggetto che invia");
    EXPECT_EQ(page.tx[23], "X");
    page.tx[18] = "7";
    page.tx[19] = " 1";
    page.tx[41] = std::string(50, 'm');
    ASSERT_TRUE(saveIntermediaryPage(page, intermediaryRows()));
    const std::string rec = companyRecord1(root);
    // Fields 18 and 19 are two characters wide and left-aligned: "7" becomes "7 ", and " 1"
    // becomes "1 " instead of keeping its blank in front.
    EXPECT_EQ(rec.substr(202, 2), "7 ");
    EXPECT_EQ(rec.substr(204, 2), "1 ");
    EXPECT_EQ(rec.substr(222, 1), "2");
    EXPECT_EQ(rec.substr(231, 1), "X");
    EXPECT_EQ(rec.substr(342, 45), std::string(45, 'm'));
    // Field 41 ends at offset 386, so the last five of the 50 letters must be dropped. An "m" here
    // would mean that they ran into the next position.
    EXPECT_EQ(rec.substr(387, 1), " ");
}

TEST_F(FrontPages, QuadroCtPageUpperCasesAndSetsOfficeCodes) {
    std::string rec = blankRecord();
    rec[308] = 'a';  // field 33
    makeSet(root, rec);
    QuadroCtPage page;
    loadQuadroCtPage(page, quadroCtRows());
    EXPECT_EQ(page.tx[2], "Nuova Certificazione");
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kNoQuadroCt});
    // The load upper-cases the stored "a" before it is shown, and section "A" puts the office code
    // into box 37.
    EXPECT_EQ(page.tx[33], "A");
    EXPECT_EQ(page.tx[37], "000");

    page.tx[33] = "b";
    // Moving from "A" to "b" has to do two things: set box 38 and blank the code left in box 37.
    // The lower-case letter counts as well, since the box is upper-cased in the record only by the
    // save.
    applyOfficeCodeRule(page, OfficeMoment::FocusLost);
    EXPECT_EQ(page.tx[38], "000");
    EXPECT_EQ(page.tx[37], "   ");
    page.tx[35] = "x";
    page.tx[36] = "";
    ASSERT_TRUE(saveQuadroCtPage(page, quadroCtRows()));
    const std::string after = companyRecord1(root);
    EXPECT_EQ(after.substr(308, 1), "B");
    EXPECT_EQ(after.substr(321, 1), "X");
    EXPECT_EQ(after.substr(322, 1), " ");
    // Fields 37 and 38 lie side by side, so one comparison covers both: three blanks for the
    // section left, then "000" for the one entered.
    EXPECT_EQ(after.substr(323, 6), "   000");
}

TEST_F(FrontPages, QuadroCtSaveUpperCasesBoxes33And35And36AndNoOther) {
    makeSet(root, blankRecord());
    QuadroCtPage page;
    loadQuadroCtPage(page, quadroCtRows());
    // A letter of its own case in every saved box ('q' names no section).
    for (int f : savedBoxes(quadroCtRows()))
        page.tx[static_cast<size_t>(f)] = std::string(static_cast<size_t>(archive::cuHeaderField(f).width), 'q');
    ASSERT_TRUE(saveQuadroCtPage(page, quadroCtRows()));
    const std::string rec = companyRecord1(root);
    for (int f : savedBoxes(quadroCtRows())) {
        const store::Field& field = archive::cuHeaderField(f);
        // For instance, field 33 is stored as "Q" while field 34 keeps twelve small "q".
        const bool upper = f == 33 || f == 35 || f == 36;
        EXPECT_EQ(rec.substr(static_cast<size_t>(field.pos - 1), static_cast<size_t>(field.width)),
                  std::string(static_cast<size_t>(field.width), upper ? 'Q' : 'q'))
            << "field " << f;
    }
}

TEST_F(FrontPages, QuadroCtSaveKeepsAnIntermediarySavedMeanwhile) {
    makeSet(root, blankRecord());
    QuadroCtPage ct;
    // This page now holds blank boxes 20, 39 and 41. Writing them back at its save would wipe out
    // the intermediary stored in between, so the save must take those fields from the file.
    loadQuadroCtPage(ct, quadroCtRows());  // open first, with the old intermediary
    IntermediaryPage inter;
    loadIntermediaryPage(inter, intermediaryRows());
    inter.tx[20] = "NTRMDR80A01H501X";
    inter.tx[39] = "3331234567";
    inter.tx[41] = "studio@example.it";
    ASSERT_TRUE(saveIntermediaryPage(inter, intermediaryRows()));
    ct.tx[34] = "3470000000";
    ASSERT_TRUE(saveQuadroCtPage(ct, quadroCtRows()));
    const std::string rec = companyRecord1(root);
    EXPECT_EQ(rec.substr(206, 16), "NTRMDR80A01H501X");
    EXPECT_EQ(rec.substr(329, 12), store::pad("3331234567", 12));
    EXPECT_EQ(rec.substr(342, 45), store::pad("studio@example.it", 45));
    EXPECT_EQ(rec.substr(309, 12), store::pad("3470000000", 12));
}

TEST_F(FrontPages, AChoiceOfAnotherSetSavesTheShownBoxesThere) {
    makeSet(root, patternRecord());
    IntermediaryPage inter;
    loadIntermediaryPage(inter, intermediaryRows());
    QuadroCtPage ct;
    loadQuadroCtPage(ct, quadroCtRows());
    root.write(archive::companyFile("7"), blankRecord());
    store::shared().currentCuCode = "7";
    // Both pages had read set 12, so the reload moves them to set 7 but leaves the boxes that will
    // be saved as they are. Only what describes the set changes, such as the code in box 1 and the
    // name line in box 2.
    reloadIntermediaryPage(inter, intermediaryRows());
    reloadQuadroCtPage(ct, quadroCtRows());
    EXPECT_EQ(inter.tx[1], "7");
    EXPECT_EQ(ct.tx[2], "Nuova Certificazione");
    ASSERT_TRUE(saveIntermediaryPage(inter, intermediaryRows()));
    ASSERT_TRUE(saveQuadroCtPage(ct, quadroCtRows()));
    // The boxes loaded for set 12 now stand in set 7; its other fields stay blank.
    const std::string from = patternRecord(), to = root.read(archive::companyFile("7"));
    std::set<int> unchanged;
    // Set 7 was blank and the pattern has no blanks, so a match can only come from a box carried
    // over. Position 1 is skipped because both records have "$" there.
    for (int i = 2; i <= 457; ++i)
        if (from[static_cast<size_t>(i - 1)] == to[static_cast<size_t>(i - 1)]) unchanged.insert(i);
    // Fields 21, 23 and 38 are absent because the loads replaced their letters. Field 37 is
    // present: on loading, section "B" sets box 38 but does not blank box 37, unlike leaving the
    // box.
    EXPECT_EQ(unchanged, positionsOf({8, 18, 19, 20, 22, 33, 34, 35, 36, 37, 39, 41}));
    // As the pages showed them: no tipo impegno reads "2", the signature "X",
    // and field 33 "B" gives its office code "000".
    EXPECT_EQ(to.substr(222, 1), "2");
    EXPECT_EQ(to.substr(231, 1), "X");
    EXPECT_EQ(to.substr(326, 3), "000");
    // Positions 2 to 7 belong to neither page, so they must still be blank.
    EXPECT_TRUE(store::isBlank(to.substr(1, 6)));
}

// A page opened with no set chosen shows no set's fields: once a set is chosen
// there, it shows that set's record, and a save keeps what the set held.
TEST_F(FrontPages, AChoiceOnAPageOpenedWithoutASetShowsThatSetsRecord) {
    makeSet(root, patternRecord());
    store::shared().currentCuCode = "";
    IntermediaryPage inter;
    loadIntermediaryPage(inter, intermediaryRows());
    QuadroCtPage ct;
    loadQuadroCtPage(ct, quadroCtRows());
    ASSERT_FALSE(inter.readOk || ct.readOk);
    store::shared().currentCuCode = kCode;
    // The failed load left `readOk` false, and that makes this reload read the whole record.
    // Keeping the boxes, as for a page that had read a set, would let the next save blank the
    // fields of set 12.
    reloadIntermediaryPage(inter, intermediaryRows());
    reloadQuadroCtPage(ct, quadroCtRows());
    ASSERT_TRUE(inter.readOk && ct.readOk);
    IntermediaryPage loadedInter;
    loadIntermediaryPage(loadedInter, intermediaryRows());
    QuadroCtPage loadedCt;
    loadQuadroCtPage(loadedCt, quadroCtRows());
    // All boxes are compared, so one that the reload forgets to fill fails here even if no save
    // writes it.
    EXPECT_EQ(inter.tx, loadedInter.tx);
    EXPECT_EQ(ct.tx, loadedCt.tx);
    // The saves give what saves of the pages opened on the set give: only
    // the loads' own marks (tipo impegno "2", the signature "X", the office
    // code "000") change, and no field is blanked.
    const std::string before = root.read(archive::companyFile(kCode));
    ASSERT_TRUE(saveIntermediaryPage(loadedInter, intermediaryRows()));
    ASSERT_TRUE(saveQuadroCtPage(loadedCt, quadroCtRows()));
    const std::string opened = root.read(archive::companyFile(kCode));
    // The first pair of saves changed the file. Putting the old bytes back gives the second pair
    // the same start, so the two results can be compared.
    root.write(archive::companyFile(kCode), before);
    ASSERT_TRUE(saveIntermediaryPage(inter, intermediaryRows()));
    ASSERT_TRUE(saveQuadroCtPage(ct, quadroCtRows()));
    EXPECT_EQ(root.read(archive::companyFile(kCode)), opened);
    // One position for the type, one for the signature and three for the office code make five.
    EXPECT_EQ(changedPositions(before, opened).size(), 5u);
}

// Each save puts a box without its outer blanks into its field and fits it
// there: a text with leading blanks longer than its field keeps its first
// characters after the blanks (page 2's boxes take any length).
TEST_F(FrontPages, EachSaveTrimsABoxBeforeItFitsItToItsField) {
    // The 52 letters are all different and outnumber the width of each field tested with them, so
    // a shift or a wrong cut shows at once. Fitting before trimming would leave field 5 with three
    // blanks and 21 letters instead of 24 letters.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::string longer = "   " + letters;
    auto stored = [&](int field) {
        const store::Field& f = archive::cuHeaderField(field);
        return companyRecord1(root).substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
    };
    makeSet(root, blankRecord());
    SubstitutePage p1;
    loadSubstitutePage(p1, substituteRows());
    p1.tx[5] = longer;
    ASSERT_TRUE(saveSubstitutePage(p1, substituteRows()));
    EXPECT_EQ(stored(5), letters.substr(0, 24));
    IntermediaryPage p2;
    loadIntermediaryPage(p2, intermediaryRows());
    p2.tx[41] = longer;
    p2.tx[20] = "  " + letters;
    ASSERT_TRUE(saveIntermediaryPage(p2, intermediaryRows()));
    EXPECT_EQ(stored(41), letters.substr(0, 45));
    EXPECT_EQ(stored(20), letters.substr(0, 16));
    QuadroCtPage p3;
    loadQuadroCtPage(p3, quadroCtRows());
    p3.tx[34] = longer;
    // Field 33 holds one character, so cutting "  b" before trimming it would store a blank.
    p3.tx[33] = "  b";
    ASSERT_TRUE(saveQuadroCtPage(p3, quadroCtRows()));
    EXPECT_EQ(stored(34), letters.substr(0, 12));
    EXPECT_EQ(stored(33), "B");
    // Each kept what the others saved.
    EXPECT_EQ(stored(5), letters.substr(0, 24));
    EXPECT_EQ(stored(41), letters.substr(0, 45));
}

// ---- No set, failed reads ---------------------------------------------------

TEST_F(FrontPages, NoSetChosenOpensEmptyAndSavesNothing) {
    for (const std::string code : {"", "0", "12"}) {  // 12: its company file does not exist
        SCOPED_TRACE(code);
        store::shared().currentCuCode = code;
        SubstitutePage p1;
        loadSubstitutePage(p1, substituteRows());
        IntermediaryPage p2;
        loadIntermediaryPage(p2, intermediaryRows());
        QuadroCtPage p3;
        loadQuadroCtPage(p3, quadroCtRows());
        // Without a record the box holds blanks to the full width of its field, not an empty text.
        EXPECT_EQ(p1.tx[5], std::string(24, ' '));
        EXPECT_FALSE(saveSubstitutePage(p1, substituteRows()));
        EXPECT_FALSE(saveIntermediaryPage(p2, intermediaryRows()));
        EXPECT_FALSE(saveQuadroCtPage(p3, quadroCtRows()));
        // A refused save must not create the company file either.
        EXPECT_FALSE(root.exists(archive::companyFile("12")));
    }
    // Having no set to read is an ordinary state, so neither the loads nor the saves report it.
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(FrontPages, FailedReadMeansNoWrite) {
    const std::string file = archive::companyFile(kCode);
    makeSet(root, patternRecord());
    const std::string good = root.read(file);

    // A page whose load could not read never saves, even once the file reads again.
    breakReads(root, file);
    IntermediaryPage p2;
    loadIntermediaryPage(p2, intermediaryRows());
    QuadroCtPage p3;
    loadQuadroCtPage(p3, quadroCtRows());
    SubstitutePage p1;
    loadSubstitutePage(p1, substituteRows());
    EXPECT_FALSE(p1.readOk || p2.readOk || p3.readOk);
    // The link goes first, so that the good bytes land in a plain file and are not written through
    // it.
    std::filesystem::remove(root.native(file));
    root.write(file, good);
    // Drops whatever the failed loads reported, so the check below sees the messages of the saves
    // alone.
    msgs.clear();
    EXPECT_FALSE(saveIntermediaryPage(p2, intermediaryRows()));
    EXPECT_FALSE(saveQuadroCtPage(p3, quadroCtRows()));
    EXPECT_FALSE(saveSubstitutePage(p1, substituteRows()));
    EXPECT_EQ(root.read(file), good);
    // A save refused because of its page's failed load is silent.
    EXPECT_TRUE(msgs.shown.empty());

    // A read that fails just before writing: told once, and no write follows.
    loadSubstitutePage(p1, substituteRows());
    loadIntermediaryPage(p2, intermediaryRows());
    loadQuadroCtPage(p3, quadroCtRows());
    ASSERT_TRUE(p1.readOk && p2.readOk && p3.readOk);
    breakReads(root, file);
    msgs.clear();
    EXPECT_FALSE(saveSubstitutePage(p1, substituteRows()));
    EXPECT_FALSE(saveIntermediaryPage(p2, intermediaryRows()));
    EXPECT_FALSE(saveQuadroCtPage(p3, quadroCtRows()));
    // Three saves, one message each: a save stops at its first failed read.
    ASSERT_EQ(msgs.shown.size(), 3u);
    for (const auto& m : msgs.shown) EXPECT_EQ(m.text.rfind("Errore di lettura tipo  57", 0), 0u) << m.text;
}

// ---- Page 1 box exit --------------------------------------------------------

TEST_F(FrontPages, SubstituteBoxExitChecksAndPads) {
    SubstitutePage page;
    loadSubstitutePage(page, substituteRows());
    // A row gives the kind for box 2, the box being left and its text, then the result and the
    // text expected afterwards. Kind "S" expects an 11-digit number in box 3 and kind "D" a
    // 16-character personal code. For 1234567890 the odd places add up to 25 and the doubled even
    // places, less 9 when above 9, to 22; the total of 47 calls for check digit 3, so a final 4 is
    // refused.
    struct Case {
        const char* kind;
        int box;
        const char* typed;
        bool ok;
        const char* after;
    } cases[] = {
        {"S", 3, "12345678903", true, "12345678903     "},
        {"S", 3, "1234567890312", true, "12345678903     "},
        {"S", 3, "12345678904", false, "12345678904     "},
        {"D", 3, "rssmra80a01h501u", true, "RSSMRA80A01H501U"},
        {"D", 3, "RSSMRA80A01H501A", false, "RSSMRA80A01H501A"},
        {"d", 3, "rssmra80a01h501a", true, "rssmra80a01h501a"},  // lower-case kind: no check
        {"S", 9, "rssmra80a01h501u", true, "RSSMRA80A01H501U"},
        {"S", 49, "5", true, "5 "},
    };
    // All rows share one page, so each sets the kind and its box again. The 13-digit text is cut
    // to 11 digits before the check and therefore passes. A refused text stays in the box, padded
    // or upper-cased like an accepted one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        msgs.clear();
        page.tx[2] = c.kind;
        page.tx[static_cast<size_t>(c.box)] = c.typed;
        EXPECT_EQ(leaveSubstituteBox(page, c.box), c.ok);
        EXPECT_EQ(page.tx[static_cast<size_t>(c.box)], c.after);
        // Only a refusal is told, and only once.
        EXPECT_EQ(msgs.shown.size(), c.ok ? 0u : 1u);
    }
}

}  // namespace
