/*
 * Checks how a fiscal code is turned into birth date, sex and comune, and how the data drive is
 * read at start. Before each test the fixture writes a small comune table under a temporary root;
 * the decoder then looks the code's comune up there and leaves its results in the shared state,
 * where the tests read them. Messages go to a recorder, so a test can also assert that nothing was
 * shown. Because the shared state outlives a call, several tests check that old results are
 * cleared.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/birthdata.h"
#include "store/channels.h"
#include "store/config.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace store;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

const std::string kTable = "c:\\vonk\\tabcom\\comici.dat";

// Builds one table record: mark 1, code 4, filler 5, name 24, filler 1, province 2 and postal code
// 5 make 42 characters, and the rest up to 164 is padding. Records follow each other with no
// separator, so a wrong width here would shift every later one.
std::string comune(const std::string& mark, const std::string& code, const std::string& name, const std::string& prov,
                   const std::string& cap) {
    std::string r = mark + code + "xxxxx" + fit(name, 24) + "y" + prov + cap;
    return fit(r, 164);
}

class BirthData : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    void SetUp() override {
        // The order matters: three records share H501. A lookup that ignored the mark would give
        // FALSA, and one that kept the last match would give SECONDA.
        root.write(kTable, comune(" ", "H501", "FALSA", "XX", "00000") + comune("$", "H501", "ROMA", "RM", "00100") +
                               comune("$", "H501", "SECONDA", "ZZ", "99999") +
                               comune("$", "F205", "MILANO", "MI", "20100"));
    }
};

TEST_F(BirthData, DecodesATableOfCodes) {
    // clang-format off
    struct Case {
        // A day above 40 means a woman: 71 gives 31 and F. Letters may stand for digits, as L for
        // 0 and M for 1, so H5LM is looked up as H501. Years 05 and 08 land in 2000, 15 in 1915.
        std::string code;
        bool decoded;
        std::string day, month, year, sex, comuneName;
    } cases[] = {
        {"RSSMRA80A01H501U", true, "01", "01", "1980", "M", "ROMA"},
        {"RSSMRA80A41H501U", true, "01", "01", "1980", "F", "ROMA"},
        {"RSSMRA05T71F205X", true, "31", "12", "2005", "F", "MILANO"},
        {"RSSMRA15M10F205X", true, "10", "08", "1915", "M", "MILANO"},
        {"rssmra80a01h501u", true, "01", "01", "1980", "M", "ROMA"},
        {"RSSMRALUA01H501U", true, "01", "01", "2008", "M", "ROMA"},      // year 08 written LU
        {"RSSMRA80A0MH5LMU", true, "01", "01", "1980", "M", "ROMA"},      // day and comune letters
        {"RSSMRA8LR5MF2L5X", true, "11", "10", "1980", "F", "MILANO"},    // 8L=80, 5M=51 -> F 11
        {"RSSMRA80A01Z999U", true, "01", "01", "1980", "M", ""},          // a comune the table lacks
        {"RSSMRA80X01H501U", false, "", "", "", "", ""},                  // no month letter X
        {"RSSMRA80A00H501U", false, "", "", "", "", ""},                  // day 0
        {"RSSMRA80A01H501", false, "", "", "", "", ""},                   // 15 characters
        {"0", false, "", "", "", "", ""},
        {blanks(16), false, "", "", "", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Stale values prove that a refused code, or a comune not found, empties the outputs.
        shared().birthDay = "stale";
        shared().comuneName = "stale";
        EXPECT_EQ(birthDataFromFiscalCode(c.code), c.decoded);
        const SharedState& s = shared();
        EXPECT_EQ(s.birthDay, c.day);
        EXPECT_EQ(s.birthMonth, c.month);
        EXPECT_EQ(s.birthYear, c.year);
        EXPECT_EQ(s.sex, c.sex);
        // A name found is padded to 24 characters and one not found is empty; trimming lets one
        // comparison serve both.
        EXPECT_EQ(trim(s.comuneName), c.comuneName);
        if (c.decoded) {
            EXPECT_EQ(s.birthDate, c.day + c.month + c.year);
        }
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(BirthData, FirstActiveRecordWinsAndOutputsComeFromIt) {
    ASSERT_TRUE(birthDataFromFiscalCode("RSSMRA80A01H501U"));
    EXPECT_EQ(shared().comuneName, fit("ROMA", 24));
    EXPECT_EQ(shared().comuneProvince, "RM");
    EXPECT_EQ(shared().comunePostalCode, "00100");
}

TEST_F(BirthData, UsesChannelTenAndClosesIt) {
    // The channel is already open on another file, so the lookup must cope with that and still
    // leave it closed.
    openChannel(store::channel::kComuni, "c:\\vonk\\dcu.dat", 8);
    shared().currentChannel = store::channel::kPageFile;
    birthDataFromFiscalCode("RSSMRA80A01H501U");
    EXPECT_EQ(shared().currentChannel, 10);
    EXPECT_FALSE(isOpen(store::channel::kComuni));
}

// Without the comune in the table, or without the table, the code still
// gives sex and birth date; a missing table is said once a session, naming
// its folder as the user's file manager shows it.
TEST_F(BirthData, TruncatedEmptyOrMissingTableGivesSexAndDateAlone) {
    const std::string full = root.read(kTable);
    // The 100 bytes left still hold all 42 meaningful characters of MILANO, so the record is
    // passed over for being incomplete, not for lacking its fields.
    root.write(kTable, full.substr(0, 164 * 3 + 100));  // MILANO cut in half
    EXPECT_TRUE(birthDataFromFiscalCode("RSSMRA05T71F205X"));
    EXPECT_EQ(shared().birthDate, "31122005");
    EXPECT_EQ(shared().comuneName, "");
    EXPECT_TRUE(birthDataFromFiscalCode("RSSMRA80A01H501U"));
    EXPECT_EQ(trim(shared().comuneName), "ROMA");
    // An empty table differs from a missing one: it gives no message.
    root.write(kTable, "");
    EXPECT_TRUE(birthDataFromFiscalCode("RSSMRA80A01H501U"));
    EXPECT_EQ(shared().comuneName, "");
    EXPECT_TRUE(msgs.shown.empty());
    std::filesystem::remove(root.native(kTable));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(birthDataFromFiscalCode("RSSMRA80A41H501U"));
        EXPECT_EQ(shared().sex, "F");
        EXPECT_EQ(shared().birthDate, "01011980");
        EXPECT_EQ(shared().comuneName, "");
    }
    const std::string folder = root.native("c:\\vonk\\tabcom").string();
    // Comparing the whole list checks the wording and also that three calls gave a single message.
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Manca la tabella comici.dat nella cartella " + folder +
                                                     ": sesso e data di nascita vengono presi dal codice fiscale, "
                                                     "il comune va scritto a mano"});
    EXPECT_FALSE(root.exists(kTable));  // the table is never created
}

TEST_F(BirthData, AnyBytesNeverCrash) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(99);
    for (int i = 0; i < 3000; ++i) {
        std::string code(16, ' ');
        for (char& c : code) c = static_cast<char>(rng() & 0xFF);
        // Every third code gets a comune that the table holds, in places 12 to 15.
        if (i % 3 == 0) code.replace(11, 4, "H501");
        if (birthDataFromFiscalCode(code)) {
            EXPECT_EQ(shared().birthDate.size(), 8u);
            EXPECT_TRUE(shared().sex == "M" || shared().sex == "F");
        } else {
            EXPECT_TRUE(shared().birthDate.empty());
        }
    }
}

TEST_F(BirthData, DataDriveIsValidated) {
    struct Case {
        // Only a letter and a colon are accepted, with trailing blanks dropped; anything else
        // falls back to c:.
        std::string drive, expected;
    } cases[] = {{"D:        ", "D:"}, {"c:", "c:"}, {"", "c:"}, {"  ", "c:"}, {"1:", "c:"}, {"DD", "c:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drive);
        root.write(kDriveFile, c.drive);
        readDataDrive();
        EXPECT_EQ(shared().dataDrive, c.expected);
    }
    // The last case left c: in the shared state, so the D: below comes from startUp reading this
    // file.
    root.write(kDriveFile, "D:        ");
    startUp();
    EXPECT_EQ(shared().fileExtension, ".024");
    EXPECT_EQ(dataFolder(), "D:\\vonk\\vk770\\2024\\dati");
}

}  // namespace
