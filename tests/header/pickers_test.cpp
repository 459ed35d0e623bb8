/*
 * Each test builds a pick list into the shared state, hands an outcome made by choose or cancel to
 * the matching apply function, then looks at the page's boxes, the shared state and the files. The
 * fixture keeps those files under a temporary root and records each message instead of showing it.
 * The shared state is one object for the whole program, so a list left by one step would still be
 * there for the next.
 */
#include <gtest/gtest.h>

#include "archive/tables.h"
#include "header/fixtures.h"
#include "header/pickers.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace header;
using namespace header_fixtures;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

store::SharedState& S() { return store::shared(); }

// List entries are numbered from 1, so entry 0 is left out: with pickCount 2 this copies entries 1
// and 2.
std::vector<std::string> rows() { return {S().pickList.begin() + 1, S().pickList.begin() + 1 + S().pickCount}; }

class Pickers : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
};

TEST_F(Pickers, Carica) {
    buildCaricaPick();
    ASSERT_EQ(S().pickCount, 15);
    // The byte E0 is the accented a of Latin-1, one byte long. The blank after it also ends the
    // hex escape, which would otherwise swallow any hex digit that followed.
    EXPECT_EQ(S().pickList[2], "02 - Curatore di eredit\xE0 giacente");
    EXPECT_EQ(S().pickList[15], "15 - Liquidatore di pubblica amministrazione");

    SubstitutePage page;
    page.tx[10] = "01";
    EXPECT_TRUE(applyCaricaChoice(page, choose(3)));
    EXPECT_EQ(page.tx[10], "03");
    EXPECT_EQ(page.caricaText, "Curatore fallimentare");
    // The picker's data are emptied after the choice, and after a cancel too.
    EXPECT_EQ(S().pickCount, 0);
    EXPECT_EQ(S().pickList[1], "");
    EXPECT_EQ(S().chosenText, "");
    // The list is built anew because the choice has emptied it; without this the count of 0 after
    // the cancel would prove nothing.
    buildCaricaPick();
    EXPECT_FALSE(applyCaricaChoice(page, cancel()));
    EXPECT_EQ(page.tx[10], "03");
    EXPECT_EQ(S().pickCount, 0);
}

TEST_F(Pickers, AtecoRowsEndAtTheFirstInactiveRecordOrTheEnd) {
    const std::string file = archive::atecoPath();
    EXPECT_EQ(file, "c:\\vonk\\vk770\\2024\\ateco.dat");
    // 65 characters, more than the 50 a row shows, so the second row must come out cut.
    const std::string longText(65, 'd');
    const std::string table = atecoRecord("011100", "Coltivazione di cereali") + atecoRecord("620100", longText);
    // The third record has a blank mark and ends the list. The fourth is active but stands behind
    // it, so it must not appear.
    root.write(file, table + atecoRecord("999999", "after the end", ' ') + atecoRecord("888888", "never"));
    buildAtecoPick();
    EXPECT_EQ(rows(), (std::vector<std::string>{"011100 - " + store::pad("Coltivazione di cereali", 50),
                                                "620100 - " + std::string(50, 'd')}));
    // The build has to look at the third record to find the end, yet it leaves the record number
    // at 1.
    EXPECT_EQ(S().recordNumber, 1);

    root.write(file, table);  // the last record is active: the end of the file ends the list
    buildAtecoPick();
    EXPECT_EQ(S().pickCount, 2);
    EXPECT_EQ(root.read(file), table);  // only read

    SubstitutePage page;
    page.tx[27] = "000000";
    EXPECT_TRUE(applyAtecoChoice(page, choose(1)));
    EXPECT_EQ(page.tx[27], "011100");
    EXPECT_EQ(page.atecoText, store::pad("Coltivazione di cereali", 50));
    // A cancel treats the two boxes differently: the code stays as it was, while the description
    // is emptied.
    EXPECT_FALSE(applyAtecoChoice(page, cancel()));
    EXPECT_EQ(page.tx[27], "011100");
    EXPECT_EQ(page.atecoText, "");
    EXPECT_TRUE(msgs.shown.empty());
}

// A table that is not there is never created, and is said once a session,
// naming its folder as the file manager shows it, with no store error.
TEST_F(Pickers, MissingTablesAreNeverCreated) {
    // The second pass shows that nothing is said twice: six calls on missing tables end in the two
    // messages expected below, in the order the tables were first needed.
    for (int i = 0; i < 2; ++i) {
        buildAtecoPick();
        EXPECT_EQ(S().pickCount, 0);
        buildIntermediaryPick();
        EXPECT_EQ(S().pickCount, 0);
        EXPECT_FALSE(archive::readIntermediary(3));
    }
    EXPECT_FALSE(root.exists(archive::atecoPath()));
    EXPECT_FALSE(root.exists(archive::registerPath()));
    const std::string program = root.native("c:\\vonk\\vk770\\2024").string();
    const std::string tables = root.native("c:\\vonk\\tabcom").string();
    EXPECT_EQ(msgs.texts(), (std::vector<std::string>{
                                "Manca la tabella ateco.dat nella cartella " + program +
                                    ": la lista dei codici attivita' resta vuota, il codice va scritto a mano",
                                "Manca la tabella SOGGETO nella cartella " + tables +
                                    ": la lista degli intermediari resta vuota, il codice fiscale dell'intermediario "
                                    "va scritto a mano e gli impegni alla trasmissione non ne stampano il nome"}));
}

TEST_F(Pickers, IntermediaryRegister) {
    EXPECT_EQ(archive::registerPath(), "c:\\vonk\\tabcom\\SOGGETO");
    std::string reg(100 * 500, ' ');
    // Record n starts at (n - 1) * 500, so record 7 starts at 3000. The record put in must be
    // exactly 500 long, or all records behind it would shift.
    auto put = [&](int n, const std::string& rec) { reg.replace(static_cast<size_t>(n - 1) * 500, 500, rec); };
    put(3, registerRecord("STUDIO", "ALFA", true));
    put(7, registerRecord("STUDIO ROSSI", "E ASSOCIATI"));
    put(12, registerRecord("CAF", "BETA"));
    // The last record of the register is filled too, but the list expected below ends with record
    // 12.
    put(100, registerRecord("NEVER", "LISTED"));
    root.write(archive::registerPath(), reg);

    buildIntermediaryPick();
    // A row is the two-digit record number, a blank and 44 characters of name, either the
    // alternative name or 24 and 20 from the two name fields. Blank records are skipped, so row 2
    // is record 7.
    EXPECT_EQ(rows(), (std::vector<std::string>{"03 " + store::pad("ALTERNATIVE NAME", 44),
                                                "07 " + store::pad("STUDIO ROSSI", 24) + store::pad("E ASSOCIATI", 20),
                                                "12 " + store::pad("CAF", 24) + store::pad("BETA", 20)}));

    IntermediaryPage page;
    page.tx[21] = "1";
    page.tx[22] = "15032024";
    EXPECT_FALSE(applyIntermediaryChoice(page, cancel()));
    EXPECT_EQ(page.tx[18], "");

    // Row 1 goes first so that the page already holds another intermediary; row 2 must then
    // replace all of it. The number stored is the record's, 7, not the row's.
    for (int row : {1, 2}) {
        EXPECT_TRUE(applyIntermediaryChoice(page, choose(row)));
    }
    EXPECT_EQ(page.tx[18], "7");
    EXPECT_EQ(page.tx[0], store::pad("STUDIO ROSSI", 24) + store::pad("E ASSOCIATI", 20));
    EXPECT_EQ(page.tx[19], "10");
    EXPECT_EQ(page.tx[20], "NTRMDR80A01H501X");
    EXPECT_EQ(page.tx[39], "33312345678 ");
    EXPECT_EQ(page.tx[41], store::pad("studio@example.it", 45));
    EXPECT_EQ(page.tx[21], "1");  // the commitment stays
    EXPECT_EQ(page.tx[22], "15032024");
    applyIntermediaryChoice(page, choose(1));  // a choice never shows the alternative name
    EXPECT_EQ(page.tx[0], store::pad("STUDIO", 24) + store::pad("ALFA", 20));

    // The page shows the alternative name when it opens.
    std::string rec = blankRecord();
    // Offset 202 of record 1 holds the intermediary's number, here record 3, the one with an
    // alternative name.
    rec.replace(202, 2, "3 ");
    makeSet(root, rec);
    IntermediaryPage loaded;
    loadIntermediaryPage(loaded, intermediaryRows());
    EXPECT_EQ(loaded.tx[0], store::pad("ALTERNATIVE NAME", 44));
    EXPECT_EQ(root.read(archive::registerPath()), reg);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Pickers, TipoImpegno) {
    buildTipoImpegnoPick();
    ASSERT_EQ(S().pickCount, 2);
    IntermediaryPage page;
    EXPECT_TRUE(applyTipoImpegnoChoice(page, choose(1)));
    EXPECT_EQ(page.tx[21], "1");
    EXPECT_EQ(page.tx[7], "Dichiarazione predisposta dal Contribuente");
    EXPECT_FALSE(applyTipoImpegnoChoice(page, cancel()));
    EXPECT_EQ(page.tx[21], "1");
    EXPECT_EQ(tipoImpegnoText("2"), "Dichiarazione predisposta dal Soggetto che invia");
    // A code without a text gives an empty string.
    EXPECT_EQ(tipoImpegnoText(" "), "");
}

}  // namespace
