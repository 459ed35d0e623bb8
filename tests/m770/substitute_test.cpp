// The substitute page's rules: the code check on leaving box 6, the take-over
// from the CU frontespizio, the ATECO and legal-nature pickers.
#include <gtest/gtest.h>

#include "header/fixtures.h"
#include "m770/fixtures.h"
#include "m770/substitute.h"
#include "platform/launcher.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace m770;
using namespace m770_fixtures;
using header_fixtures::cancel;
using header_fixtures::choose;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

const char* const kFormally = "Codice FORMALMENTE errato";

// Each test gets a new fixture, so no company file or recorded message passes from one to the
// next; the comuni table is written beforehand because the birth data of a person's code is looked
// up in it.
class Substitute : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    void SetUp() override { writeComuni(root); }

    // Writes the set's records as the company file, then loads a page from them; a second call
    // within a test replaces that file, so set and page must come from the same call. EXPECT is
    // used here because ASSERT cannot stand in a function that returns a value.
    SubstitutePage open(const Set& set) {
        makeSet(root, set.file());
        SubstitutePage page;
        loadSubstitute(page);
        EXPECT_TRUE(page.readOk);
        return page;
    }
};

TEST_F(Substitute, LeavingBoxSixChecksTheCodeByTheFirmType) {
    struct Case {
        const char* firm;
        std::string typed;
        bool ok;
        std::string message;  // "" for none
        std::string box6, box7, box8, box9, box10;
    } cases[] = {
        // A person: the code in capitals, its birth data.
        {"D", store::upper(kWoman), true, "", kWoman, store::pad("ROMA", 24), "RM", "01011970", "F"},
        {"d", "rssmra80a01h501x", false, std::string("Codice errato: il cin e'   ") + kMan[15], "RSSMRA80A01H501X",
         store::pad("ROMA", 24), "RM", "01011980", "M"},
        // A comune the table lacks: sex and date from the code, comune and
        // province kept.
        {"D", kNowhere, true, "", kNowhere, "old7", "o8", "12031975", "M"},
        // A company: eleven characters and five blanks, the birth boxes blank.
        {"S", "12345678903", true, "", "12345678903     ", std::string(24, ' '), "  ", std::string(8, ' '), " "},
        {"S", "1234567890", false, kFormally, "1234567890     ", std::string(24, ' '), "  ", std::string(8, ' '), " "},
        // Neither: no check at all.
        {"X", "whatever", true, "", "whatever", "old7", "o8", "old9", "o"},
    };
    // The return value is false for a wrong code, yet the boxes are filled all the same: the
    // second row ends in a wrong letter and still gets its comune, province, date and sex.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Leaves only this row's messages to compare below.
        msgs.clear();
        SubstitutePage page = open(Set().slot(2, c.firm));
        // The old values go in after the load, so an expected "old7" or "o8" proves the box was
        // left alone and not merely filled with the same thing.
        page.tx[6] = c.typed;
        page.tx[7] = "old7";
        page.tx[8] = "o8";
        page.tx[9] = "old9";
        page.tx[10] = "o";
        EXPECT_EQ(leaveSubstituteBox(page, 6), c.ok);
        EXPECT_EQ(msgs.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // For a company five blanks are added whatever was typed: eleven characters become
        // sixteen, while the wrong ten become fifteen and not sixteen.
        EXPECT_EQ(page.tx[6], c.box6);
        EXPECT_EQ(page.tx[7], c.box7);
        EXPECT_EQ(page.tx[8], c.box8);
        // In the second row 80a01 gives 01011980: year 80, A for January, day 01. A woman's day is
        // written with 40 added, which is how the code also gives the sex.
        EXPECT_EQ(page.tx[9], c.box9);
        EXPECT_EQ(page.tx[10], c.box10);
        EXPECT_EQ(store::shared().currentChannel, 1);  // the decoder's channel put back
    }
    // Only box 6 sets off the check: leaving box 7 succeeds and does not blank it, even for a
    // company.
    SubstitutePage page = open(Set().slot(2, "S"));
    page.tx[7] = "kept";
    EXPECT_TRUE(leaveSubstituteBox(page, 7));
    EXPECT_EQ(page.tx[7], "kept");
}

TEST_F(Substitute, TakeOverForAPersonDecodesTheBirthDataAndSavesOnce) {
    // The slots feed two records: 2, 3, 9 and 20 are what the take-over reads, while 55 and 57 are
    // the status and situation already in record 3, which a person keeps.
    const Set set = Set()
                        .slot(2, "D")
                        .slot(3, store::upper(kMan))
                        .slot(9, "")
                        .slot(20, "NTRMDR80A01H501X")
                        .slot(55, "3")
                        .slot(57, "2");
    SubstitutePage page = open(set);
    // The answer is queued before the call because the confirm box is asked inside it.
    msgs.answer({true});
    ASSERT_TRUE(takeSubstitute(page));
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Conferma "});  // no message after it
    const std::string r3 = record(root, 3);
    // Offsets count from 0 and follow the boxes' widths: comune at 2 for 24, province at 26 for 2,
    // date at 28 for 8, sex at 36.
    EXPECT_EQ(r3.substr(2, 24), store::pad("ROMA", 24));
    EXPECT_EQ(r3.substr(26, 2), "RM");
    EXPECT_EQ(r3.substr(28, 8), "01011980");
    // Sex, the status as read, the legal nature of record 1, the situation as read.
    EXPECT_EQ(r3.substr(36, 5), "M3" + set.record1.substr(455, 2) + "2");
    // Offset 40 is the situation again, the last character of the five above; the sixteen zeros
    // after it fill 41 to 56.
    EXPECT_EQ(r3.substr(40, 17), "2" + std::string(16, '0'));
    EXPECT_EQ(r3.substr(245, 1), "2");
    EXPECT_EQ(r3.substr(295, 16), std::string(16, ' '));
    EXPECT_EQ(r3.substr(425, 16), "NTRMDR80A01H501X");
    // No representative in the CU frontespizio: the representative's slots stay.
    EXPECT_EQ(r3.substr(57, 111), set.record3.substr(57, 111));
    EXPECT_EQ(r3.substr(257, 12), set.record3.substr(257, 12));
    EXPECT_EQ(r3.substr(311, 50), set.record3.substr(311, 50));
    // The page must show the new values too, without being loaded again.
    EXPECT_EQ(page.tx[7], store::pad("ROMA", 24));
    EXPECT_EQ(page.tx[9], "01011980");
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));

    // A code whose comune is not in the table leaves the comune slots as read
    // and takes the sex and date it gives.
    SubstitutePage other = open(Set().slot(2, "D").slot(3, kNowhere));
    msgs.answer({true});
    ASSERT_TRUE(takeSubstitute(other));
    // The 26 characters are the comune's 24 and the province's 2, compared with an untouched set.
    EXPECT_EQ(record(root, 3).substr(2, 26), Set().record3.substr(2, 26));
    EXPECT_EQ(record(root, 3).substr(28, 8), "12031975");
    EXPECT_EQ(record(root, 3).substr(36, 1), "M");

    // No at the confirm box: nothing is written.
    const std::string before = companyFile(root);
    // The whole file is compared, so a write to any record would show, not just one to record 3.
    msgs.answer({false});
    EXPECT_FALSE(takeSubstitute(other));
    EXPECT_EQ(companyFile(root), before);
}

// The take-over brings record 1's legal nature even when it is blank, over
// the one record 3 holds.
TEST_F(Substitute, TakeOverCopiesTheLegalNatureOfRecordOneBlankOrNot) {
    for (const char* nature : {"24", ""}) {
        SCOPED_TRACE(nature);
        SubstitutePage page = open(Set().slot(2, "S").slot(49, nature).slot(56, "3"));
        // Before the take-over the page prefers record 1's nature and falls back on record 3's
        // when that is blank: "24" in the first round, "3 " in the second. The record written
        // afterwards has no such fallback.
        EXPECT_EQ(page.tx[15], *nature ? "24" : "3 ");
        msgs.answer({true});
        ASSERT_TRUE(takeSubstitute(page));
        EXPECT_EQ(record(root, 3).substr(38, 2), store::pad(nature, 2));
    }
}

TEST_F(Substitute, TakeOverForACompanyPutsTheDefaultsAndTheRepresentative) {
    const Set set = Set()
                        .slot(2, "S")
                        .slot(3, "12345678903")
                        .slot(9, store::mid(kWoman, 1, 15) + "x")  // lower case, a wrong letter
                        .slot(10, "01")
                        .slot(12, "BIANCHI")
                        .slot(13, "LAURA")
                        .slot(20, "NTRMDR80A01H501X")
                        .slot(39, "3331234567");
    SubstitutePage page = open(set);
    msgs.answer({true});
    ASSERT_TRUE(takeSubstitute(page));
    // The wrong representative's code is told, and the take-over goes on.
    EXPECT_EQ(msgs.texts(),
              (std::vector<std::string>{"Conferma ", std::string("Codice errato: il cin e'   ") + kWoman[15]}));
    const std::string r3 = record(root, 3);
    // The 39 characters are 24 blanks of comune, 2 of province, a date of eight zeros, a blank
    // sex, status 1, the two of the legal nature and situation 6. The zeros differ from leaving
    // box 6, which blanks the date.
    EXPECT_EQ(r3.substr(2, 39), std::string(24, ' ') + "  00000000 1" + set.record1.substr(455, 2) + "6");
    EXPECT_EQ(r3.substr(41, 16), std::string(16, '0'));
    // The representative's birth data starts with the sex, then date and comune (1 + 8 + 24 = 33);
    // the province follows at 90. Together with the blanks up to 167 this is the stretch a person
    // without a representative keeps.
    EXPECT_EQ(r3.substr(57, 33), "F01011970" + store::pad("ROMA", 24));
    EXPECT_EQ(r3.substr(90, 78), "RM" + std::string(76, ' '));
    EXPECT_EQ(r3.substr(245, 1), "2");
    EXPECT_EQ(r3.substr(257, 12), store::pad("3331234567", 12));
    // The code is stored in capitals with its wrong letter kept, not corrected; then surname, name
    // and the two characters of slot 10, 16 + 24 + 24 + 2 = 66.
    EXPECT_EQ(r3.substr(295, 66), store::upper(store::mid(kWoman, 1, 15)) + "X" + store::pad("BIANCHI", 24) +
                                      store::pad("LAURA", 24) + "01");
    EXPECT_EQ(r3.substr(425, 16), "NTRMDR80A01H501X");
    // The tail holds zero bytes, not blanks, up to the record's length of 1200 (442 + 758).
    EXPECT_EQ(r3.substr(442), std::string(758, '\0'));
    EXPECT_EQ(page.tx[14], "1");
    EXPECT_EQ(page.tx[17], "6");
    EXPECT_EQ(page.tx[9], "00000000");
}

TEST_F(Substitute, TheAtecoPickerGoesBySectionThenCode) {
    writeAteco(root);
    SubstitutePage page = open(Set());
    buildAtecoSectionPick();
    EXPECT_EQ(store::shared().pickCount, 21);
    // Rows count from 1, so section C is row 3, the number chosen below.
    EXPECT_EQ(store::shared().pickList[3], "C ATTIVITITA' MANIFATTURIERE");
    EXPECT_FALSE(buildAtecoCodePick(cancel()));  // no second list

    buildAtecoSectionPick();
    ASSERT_TRUE(buildAtecoCodePick(choose(3)));
    // The section's records up to the first one not in use.
    const store::SharedState& s = store::shared();
    ASSERT_EQ(s.pickCount, 2);
    EXPECT_EQ(s.pickList[1], "101100 " + store::pad("LAVORAZIONE CARNI", 65));
    EXPECT_EQ(s.pickList[2].substr(0, 24), "102000 LAVORAZIONE PESCE");
    ASSERT_TRUE(applyAtecoCodeChoice(page, choose(2)));
    EXPECT_EQ(page.tx[13], "102000");
    // Applying a choice also empties the shared list.
    EXPECT_EQ(s.pickList[1], "");

    buildAtecoSectionPick();
    // An empty section still counts as a list built: the call succeeds with no rows, and
    // cancelling then leaves box 13 as it was.
    ASSERT_TRUE(buildAtecoCodePick(choose(2)));  // a section without records
    EXPECT_EQ(s.pickCount, 0);
    EXPECT_FALSE(applyAtecoCodeChoice(page, cancel()));
    EXPECT_EQ(page.tx[13], "102000");
}

TEST_F(Substitute, TheLegalNaturePickerFillsTheCodeAndItsDescription) {
    SubstitutePage page = open(Set());
    buildNaturaGiuridicaPick();
    EXPECT_EQ(store::shared().pickCount, 52);
    // Row 1 is the blank entry, so the code lags the row by one: row 25 gives "24". One-digit
    // codes are padded to two characters.
    const std::pair<int, std::pair<std::string, std::string>> cases[] = {
        {1, {"  ", "Nessun dato"}}, {2, {"1 ", "Soc.in accomandita per azioni"}}, {25, {"24", "S.N.C."}}};
    for (const auto& [row, want] : cases) {
        buildNaturaGiuridicaPick();
        ASSERT_TRUE(applyNaturaGiuridicaChoice(page, choose(row)));
        EXPECT_EQ(page.tx[15], want.first);
        EXPECT_EQ(page.carica, want.second);
    }
    buildNaturaGiuridicaPick();
    EXPECT_FALSE(applyNaturaGiuridicaChoice(page, cancel()));
    EXPECT_EQ(page.tx[15], "24");
}

TEST_F(Substitute, TheListsPutTheirCodeAndKeepTheirDescription) {
    const auto& combos = substituteCombos();
    ASSERT_EQ(combos.size(), 4u);
    EXPECT_EQ(combos[0].box, 1);
    // These rows count from 0, unlike the pickers' rows.
    const ComboClick one = comboClick(combos[0], combos[0].rows[1]);
    EXPECT_EQ(one.code, "I");
    EXPECT_EQ(one.shown, "Integrativa");
    const ComboClick four = comboClick(combos[3], combos[3].rows[0]);
    EXPECT_EQ(combos[3].box, 17);
    EXPECT_EQ(four.code, "1");
    EXPECT_EQ(four.shown, "Periodo con inizio di liquid.per cess.attivita',fa");
    // The description shown stops at 50 characters, here in the middle of a word.
    EXPECT_EQ(four.shown.size(), 50u);
}

TEST_F(Substitute, AMissingCreditsProgramIsToldAndNothingElseHappens) {
    std::vector<std::string> started;
    // The starter only records the path and reports success, so no program is run by the test.
    platform::setProgramStarter([&](const std::filesystem::path& p) {
        started.push_back(p.string());
        return true;
    });
    EXPECT_FALSE(startPreviousYearCredits());
    EXPECT_TRUE(started.empty());
    // The message gives the path as the program names it, directly followed by the path on disk.
    EXPECT_EQ(msgs.texts(),
              std::vector<std::string>{"Programma non disponibile: c:\\vonk\\vk770\\2024\\creditiprecedenti" +
                                       root.onDisk("c:\\vonk\\vk770\\2024\\creditiprecedenti")});

    const auto program = root.native("c:\\vonk\\vk770\\2024\\creditiprecedenti");
    root.write("c:\\vonk\\vk770\\2024\\creditiprecedenti", "#!/bin/sh\n");
    // The file is made executable before the second try, which must reach the starter exactly once
    // with the native path.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_TRUE(startPreviousYearCredits());
    EXPECT_EQ(started, std::vector<std::string>{program.string()});
    // The starter holds a reference to the local list, so it must be taken out before the test
    // returns.
    platform::setProgramStarter({});
}

}  // namespace
