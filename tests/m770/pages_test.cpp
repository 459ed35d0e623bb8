// The rules of the representative, preparation and quadro DI pages.
#include <gtest/gtest.h>

#include "archive/cuheader.h"
#include "archive/files.h"
#include "archive/foreignstates.h"
#include "archive/frontespizio770.h"
#include "header/fixtures.h"
#include "m770/fixtures.h"
#include "m770/preparation.h"
#include "m770/quadrodipage.h"
#include "m770/representative.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/processes.h"

using namespace m770;
using namespace m770_fixtures;
using header_fixtures::choose;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class Pages : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    // The table holds only Milan (F205) and Rome (H501); a fiscal code with any other comune finds
    // no name.
    void SetUp() override { writeComuni(root); }

    template <class Page, class Load>
    Page open(const Set& set, Load load) {
        makeSet(root, set.file());
        Page page;
        load(page);
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns the page. The test goes on after a failure here.
        EXPECT_TRUE(page.readOk);
        return page;
    }
};

// ---- Representative -----------------------------------------------------------

TEST_F(Pages, TheRepresentativeCodesAreCheckedOnLeaving) {
    RepresentativePage page = open<RepresentativePage>(Set(), loadRepresentative);
    // clang-format off
    struct Case {
        std::string typed;
        bool ok;
        // The message for a wrong check character names the right one, which is the sixteenth
        // character of the code, index 15.
        std::vector<std::string> messages;
        // What boxes 1, 4, 5 and 6 hold afterwards. The first code is read as born on 1 January
        // 1980 in Rome, and fills its boxes although its check character is wrong. A text too
        // short for a code is only put in capitals.
        std::string box1, sex, date, comune;
    } cases[] = {
        {store::mid(kMan, 1, 15) + "x", false, {std::string("Codice errato: il cin e'   ") + kMan[15]},
         store::upper(store::mid(kMan, 1, 15)) + "X", "M", "01011980", store::pad("ROMA", 24)},
        {"rssmra", true, {}, "RSSMRA", "s", "d", "c"},
        {"", true, {}, "", "s", "d", "c"},
        // A comune the table lacks: sex and date from the code, the comune kept.
        {kNowhere, true, {}, kNowhere, "M", "12031975", "c"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        msgs.clear();
        store::shared().resultFlag = 1;  // an earlier rejection holds nothing
        page.tx[1] = c.typed;
        // Marker texts, set again for each case: a box still holding its letter was not filled by
        // the check. Without them the values of the case before would remain.
        page.tx[4] = "s";
        page.tx[5] = "d";
        page.tx[6] = "c";
        EXPECT_EQ(leaveRepresentativeBox(page, 1), c.ok);
        EXPECT_EQ(msgs.texts(), c.messages);
        EXPECT_EQ(page.tx[1], c.box1);
        EXPECT_EQ(page.tx[4], c.sex);
        EXPECT_EQ(page.tx[5], c.date);
        EXPECT_EQ(page.tx[6], c.comune);
    }
    msgs.clear();
    page.tx[16] = "1234567";
    EXPECT_FALSE(leaveRepresentativeBox(page, 16));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Codice FORMALMENTE errato"});
    page.tx[16] = "";
    EXPECT_TRUE(leaveRepresentativeBox(page, 16));
    page.tx[16] = "abc";
    // Box 16 holds a wrong code, but it is box 15 that is left, so nothing is checked or changed.
    EXPECT_TRUE(leaveRepresentativeBox(page, 15));  // other boxes: nothing
    EXPECT_EQ(page.tx[16], "abc");
}

TEST_F(Pages, TheRepresentativePickersFillTheirBoxes) {
    RepresentativePage page = open<RepresentativePage>(Set(), loadRepresentative);
    buildCaricaPick();
    EXPECT_EQ(store::shared().pickCount, 16);
    ASSERT_TRUE(applyCaricaChoice(page, choose(1)));
    // This list starts at code 00, so the first row gives 00 and row and code are one apart.
    EXPECT_EQ(page.tx[9], "00");
    EXPECT_EQ(store::shared().pickList[1], "");
    buildCaricaPick();
    store::shared().resultFlag = 1;
    // With the result flag at 1 the outcome counts as a cancel, and box 9 keeps its code.
    EXPECT_FALSE(applyCaricaChoice(page, store::pickOutcome()));
    EXPECT_EQ(page.tx[9], "00");

    buildStatePick();
    EXPECT_EQ(store::shared().pickCount, archive::kForeignStates);
    // The row is searched by its code, so the test does not depend on where the state stands in
    // the list. It stays 0 if the code is not found.
    int row = 0;
    for (int i = 1; i <= store::shared().pickCount; ++i)
        if (store::shared().pickList[static_cast<size_t>(i)].rfind("244 ", 0) == 0) row = i;
    ASSERT_TRUE(applyStateChoice(page, choose(row)));
    EXPECT_EQ(page.tx[12], "244 ");
    // The name is cut to its 24 characters, in the middle of the bracket.
    EXPECT_EQ(page.tx[13], "UMM AL QAIWAIN (EMIRATI ");
    page.tx[2] = "ROSSI";
    ASSERT_TRUE(saveRepresentative(page));
    // Code and name lie side by side in record 3: 4 characters and 24, 28 from offset 92.
    EXPECT_EQ(record(root, 3).substr(92, 28), "244 UMM AL QAIWAIN (EMIRATI ");
    EXPECT_EQ(record(root, 3).substr(359, 2), "00");
}

TEST_F(Pages, TheRepresentativeSaveKeepsWhatThePreparationPageSavedMeanwhile) {
    RepresentativePage rep = open<RepresentativePage>(Set(), loadRepresentative);
    // Both pages are loaded before either is saved, so the representative page holds the old
    // intermediary code when its turn comes. If its save wrote back all it had loaded, that code
    // would return.
    PreparationPage prep;
    loadPreparation(prep);
    prep.tx[22] = "NTRMDR80A01H501X";
    ASSERT_TRUE(savePreparation(prep));
    store::closeAllChannels();  // and left by Esc
    rep.tx[3] = "MARIA";
    ASSERT_TRUE(saveRepresentative(rep));
    const std::string r3 = record(root, 3);
    EXPECT_EQ(r3.substr(425, 16), "NTRMDR80A01H501X");
    EXPECT_EQ(r3.substr(335, 24), store::pad("MARIA", 24));
}

// Two instances saving two pages of the frontespizio at once: every save of
// both stands.
TEST_F(Pages, TwoInstancesSavingTheFrontespizioKeepBothSaves) {
    makeSet(root, Set().file());
    // Many rounds, so that the two processes have a real chance to save at the same moment.
    constexpr int kSaves = 300;
    // Slot 103 is the field that box 26 of the preparation page is saved into.
    const store::Field& professional = archive::front770Field(103);
    // Before each save the file holds this instance's last one: a save of the
    // other never took it back.
    auto holds = [&](size_t pos, size_t width, const std::string& text) {
        // The field is padded with blanks to its width, so it is trimmed before it is compared.
        return store::trim(record(root, 3).substr(pos, width)) == text;
    };
    // The outcome is told by the return value: 2 for a save that failed, 3 when an earlier save
    // had vanished, 0 when all went well. The comparison is made afterwards in the test itself.
    auto representative = [&]() -> int {
        RepresentativePage page;
        loadRepresentative(page);
        int lost = 0;
        for (int k = 1; k <= kSaves; ++k) {
            // Before the first save the field still holds the pattern, so the check starts with
            // the second round.
            if (k > 1 && !holds(335, 24, "NOME" + std::to_string(k - 1))) ++lost;
            page.tx[3] = "NOME" + std::to_string(k);
            if (!saveRepresentative(page)) return 2;
        }
        return lost ? 3 : 0;
    };
    auto preparation = [&]() -> int {
        PreparationPage page;
        loadPreparation(page);
        int lost = 0;
        for (int k = 1; k <= kSaves; ++k) {
            if (k > 1 && !holds(static_cast<size_t>(professional.pos - 1), static_cast<size_t>(professional.width),
                                "F" + std::to_string(k - 1)))
                ++lost;
            page.tx[26] = "F" + std::to_string(k);
            if (!savePreparation(page)) return 2;
        }
        return lost ? 3 : 0;
    };
    EXPECT_EQ(testing_support::runInChildren({representative, preparation}), (std::vector<int>{0, 0}));
    const std::string r3 = record(root, 3);
    // After both have ended, the last save of each must stand in the same record: NOME300 from
    // one, F300 from the other.
    EXPECT_EQ(r3.substr(335, 24), store::pad("NOME300", 24));
    EXPECT_TRUE(holds(static_cast<size_t>(professional.pos - 1), static_cast<size_t>(professional.width), "F300"));
}

// ---- Preparation --------------------------------------------------------------

TEST_F(Pages, ThePreparationSaveKeepsWhatOthersWroteSinceItsLoad) {
    PreparationPage prep = open<PreparationPage>(Set(), loadPreparation);
    // Meanwhile a sibling program counts the CU employees in record 1 and the
    // representative page of another instance saves a surname in record 3.
    std::string file = companyFile(root);
    // This field lies in record 1. The preparation page had loaded the old count, so its save must
    // not put that back.
    const store::Field& count = archive::cuHeaderField(14);
    file.replace(static_cast<size_t>(count.pos - 1), static_cast<size_t>(count.width), store::fit("42", count.width));
    // Record 3 starts at offset 2400, and the representative's name field lies 335 further on.
    file.replace(2400 + 335, 24, store::pad("VERDI", 24));
    root.write(archive::companyFile(kCode), file);
    prep.tx[22] = "NTRMDR80A01H501X";
    ASSERT_TRUE(savePreparation(prep));
    EXPECT_EQ(record(root, 1).substr(static_cast<size_t>(count.pos - 1), static_cast<size_t>(count.width)),
              store::fit("42", count.width));
    const std::string r3 = record(root, 3);
    EXPECT_EQ(r3.substr(335, 24), store::pad("VERDI", 24));
    EXPECT_EQ(r3.substr(425, 16), "NTRMDR80A01H501X");
}

TEST_F(Pages, TheDiMarkFollowsThePositiveCreditsOfTheQuadroDi) {
    struct Case {
        // The three credits count by their sum: 100 and -100 cancel out, so the stored K stays,
        // while .01 alone is enough for an X. A stored NUL is shown as a blank.
        std::string credits[3];
        std::string stored;  // position 442 of record 3
        std::string shown;
    } cases[] = {
        {{"100.00", "", ""}, " ", "X"},
        {{"100", "-100", ""}, "K", "K"},
        {{"", "", ""}, std::string(1, '\0'), " "},
        {{"", "", ".01"}, std::string(1, '\0'), "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credits[0] + "/" + c.credits[1] + "/" + c.credits[2]);
        Set set;
        set.put(3, 442, c.stored);
        // The quadro's rows are 33 characters apart, so the credits stand at positions 23, 56 and
        // 89 of record 5.
        for (int row = 0; row < 3; ++row) set.put(5, 23 + 33 * row, store::pad(c.credits[row], 12));
        PreparationPage page = open<PreparationPage>(set, loadPreparation);
        EXPECT_EQ(page.tx[29], c.shown);
        ASSERT_TRUE(savePreparation(page));
        EXPECT_EQ(record(root, 3).substr(441, 1), c.shown);
    }
    // A company file without record 5: the mark as record 3 holds it.
    Set shortFile;
    shortFile.put(3, 442, "X");
    // 3600 characters are three records, so both record 4 and record 5 are missing.
    makeSet(root, shortFile.file().substr(0, 3600));
    PreparationPage page;
    loadPreparation(page);
    EXPECT_EQ(page.tx[29], "X");
    // The mark stays until the user blanks it.
    page.tx[29] = "";
    ASSERT_TRUE(savePreparation(page));
    EXPECT_EQ(record(root, 3)[441], ' ');
}

TEST_F(Pages, ThePreparationPageChecksFourFiscalCodesOnly) {
    PreparationPage page = open<PreparationPage>(Set(), loadPreparation);
    for (int box : {10, 13, 22, 26}) {
        SCOPED_TRACE(box);
        msgs.clear();
        // The right check character is U, so a q is refused. The code is put in capitals even so,
        // and one message is shown.
        page.tx[static_cast<size_t>(box)] = store::mid(kMan, 1, 15) + "q";
        EXPECT_FALSE(leavePreparationBox(page, box));
        EXPECT_EQ(msgs.texts().size(), 1u);
        EXPECT_EQ(page.tx[static_cast<size_t>(box)], store::upper(store::mid(kMan, 1, 15)) + "Q");
        // Eleven digits, the form of a numeric fiscal code, are accepted in these boxes as well.
        page.tx[static_cast<size_t>(box)] = "12345678903";
        EXPECT_TRUE(leavePreparationBox(page, box));
    }
    msgs.clear();
    // Box 17 is not checked or put in capitals when it is left; the capitals come only with the
    // save.
    page.tx[17] = "anything";
    EXPECT_TRUE(leavePreparationBox(page, 17));
    EXPECT_EQ(page.tx[17], "anything");
    EXPECT_TRUE(msgs.texts().empty());

    const auto& combos = preparationCombos();
    // The first row of a combo stands for no choice: its code is a blank, so that the field is
    // cleared.
    EXPECT_EQ(comboClick(combos[0], combos[0].rows[0]).code, " ");
    EXPECT_EQ(comboClick(combos[0], combos[0].rows[0]).shown, "Nessun dato");
    // The text shown is cut to 20 characters, which here ends it after the S.
    EXPECT_EQ(comboClick(combos[1], combos[1].rows[2]).shown, "Responsabile della S");
    EXPECT_EQ(comboClick(combos[3], combos[3].rows[1]).code, "2");
    EXPECT_EQ(combos[3].box, 23);
}

// ---- Quadro DI ------------------------------------------------------------------

TEST_F(Pages, TheQuadroDiPageWritesRecordFive) {
    makeSet(root, Set()
                      .put(1, 21, store::fit("  ROSSI", 24))
                      .put(1, 45, store::fit(" MARIO", 24))
                      .file()
                      .substr(0, 4800));  // no record 5 yet
    QuadroDiPage page;
    ASSERT_TRUE(openQuadroDiPage(page, quadroDiRows()));
    ASSERT_TRUE(page.readOk);
    EXPECT_EQ(page.tx[0], "2024");
    EXPECT_EQ(page.tx[1], "12");
    // Only the leading blanks are dropped. The surname loses two of its 24 characters and the name
    // one, which leaves 22 and 23 with a blank between them.
    EXPECT_EQ(page.tx[2], store::pad("ROSSI", 22) + " " + store::pad("MARIO", 23));
    // Boxes 3 to 14 are three rows of four fields. Without a record 5 they are empty, and this is
    // no error.
    for (int i = 3; i <= 14; ++i) EXPECT_EQ(page.tx[static_cast<size_t>(i)], "") << i;
    ASSERT_TRUE(saveQuadroDiPage(page, quadroDiRows()));
    // The save adds the missing record, filled with blanks and not with NUL.
    EXPECT_EQ(record(root, 5), "$" + std::string(1199, ' '));

    page.tx[3] = "rssmra80a01h501u";
    page.tx[5] = "23";
    page.tx[6] = " 12.5 ";
    page.tx[14] = "7";
    page.tx[1] = "99";  // the header boxes are not saved
    ASSERT_TRUE(saveQuadroDiPage(page, quadroDiRows()));
    const std::string r5 = record(root, 5);
    // The mark, then fields of 16, 1, 4 and 12 characters, 34 in all. Small letters stay small
    // here, and the empty box 4 leaves its one blank.
    EXPECT_EQ(r5.substr(0, 34), "$rssmra80a01h501u 23  12.5        ");
    // Box 14 is the credit of the third row, at 22 + 2 * 33 = 88.
    EXPECT_EQ(r5.substr(88, 12), store::pad("7", 12));
    EXPECT_EQ(r5.substr(100), std::string(1100, ' '));
    EXPECT_EQ(quadroDiTitle(), "Quadro DI 2024");

    QuadroDiPage again;
    ASSERT_TRUE(openQuadroDiPage(again, quadroDiRows()));
    EXPECT_EQ(again.tx[6], store::pad("12.5", 12));
    // The preparation page now marks the quadro DI compiled.
    PreparationPage prep;
    loadPreparation(prep);
    // The credits 12.5 and 7 add up to more than zero, which replaces the pattern's letter by an
    // X.
    EXPECT_EQ(prep.tx[29], "X");
}

// The quadro DI page puts a box without its outer blanks into its field and
// fits it there: of a text with leading blanks longer than the field, the
// field keeps its first characters after the blanks.
TEST_F(Pages, TheQuadroDiSaveTrimsABoxBeforeItFitsItToItsField) {
    makeSet(root, Set().file());
    QuadroDiPage page;
    ASSERT_TRUE(openQuadroDiPage(page, quadroDiRows()));
    // Without the blanks the first 16 characters are the whole code, and XYZ is lost. Cutting
    // first would have left only 14 of them.
    page.tx[3] = "  RSSMRA80A01H501UXYZ";  // field 1, 16 wide
    // Here too the order decides: cut to one character first, the field would hold a blank and not
    // the x.
    page.tx[4] = "  x";                    // field 2, 1 wide
    ASSERT_TRUE(saveQuadroDiPage(page, quadroDiRows()));
    EXPECT_EQ(record(root, 5).substr(0, 18), "$RSSMRA80A01H501Ux");
}

TEST_F(Pages, TheQuadroDiPageNeedsASetAndNeverMakesOne) {
    store::shared().currentCuCode = "7";
    QuadroDiPage page;
    EXPECT_FALSE(openQuadroDiPage(page, quadroDiRows()));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Devi prima selezionare la CU su cui lavorare"});

    makeSet(root, Set().file());
    ASSERT_TRUE(openQuadroDiPage(page, quadroDiRows()));
    // The page was opened while the file was there. The save must notice that it has gone and
    // fail, not create a file holding only this page's data.
    std::filesystem::remove(root.native(archive::companyFile(kCode)));  // deleted meanwhile
    EXPECT_FALSE(saveQuadroDiPage(page, quadroDiRows()));
    EXPECT_FALSE(root.exists(archive::companyFile(kCode)));
    EXPECT_FALSE(root.exists(archive::companyFile("7")));
}

}  // namespace
