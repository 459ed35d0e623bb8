// Records A, B, C and Z from a frontespizio, for a company and a natural person.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings.h"
#include "platform/winpath.h"
#include "telematic/employeepairs.h"
#include "telematic/fixtures.h"
#include "telematic/recordkit.h"
#include "telematic/records.h"
#include "telematic/supply.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;
using store::pad;

namespace {

// Gives one whole record as the kit writes it: the content fitted to 1897 characters, then the
// closing "A" and the line end, 1900 in all. Expected records are built through it, so a test
// spells out just the part that carries data.
std::string framed(const std::string& content) { return store::fit(content, 1897) + "A\r\n"; }
// An entry of the kind records C hold: a code of 8 characters and a value left-aligned in the 16
// that remain. CT003002 with "123" becomes the code, the three digits and 13 blanks.
std::string pair(const std::string& code, const std::string& value) { return pad(code + value, 24); }

// The frontespizio as a run holds it.
telematic::Frontespizio prepared(const std::string& record1) {
    telematic::Frontespizio f = frontespizioOf(record1);
    // Works on f in place and has to come before any record is built, since the tests compare
    // records made from a prepared frontespizio.
    prepareFrontespizio(f, 44);
    return f;
}

// Runs the callback on a fresh kit and returns what reached the sink. The text is taken while the
// kit is still alive, so a callback that begins a record must also end it before it returns.
std::string written(const std::function<void(RecordKit&)>& write) {
    StringSink sink;
    RecordKit kit(sink);
    write(kit);
    return sink.text;
}

class Records : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so a settings file written by one test
    // does not reach the next. The natural person below depends on this: with no settings file,
    // the producer's code is expected as 16 blanks.
    testing_support::TempRoot root;
};

TEST_F(Records, CompanyWithRepresentativeAndTheFixedCodeOfTheSettings) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a record reads it.
    std::ofstream(platform::root() / platform::kSettingsFile) << "[telematico]\nCodiceFiscaleProduttore=09876543210\n";
    const auto f = prepared(company().text());
    EXPECT_EQ(written([&](RecordKit& k) { k.writeRecord(recordA(f)); }),
              framed("A" + blanks(14) + "CUR24" + "10" + "CNLYUC27O24S321M"));
    // The widths add up to the positions the later tests use: the producer's code starts at 74,
    // the e-mail at 197, the events at 309, the representative at 311 and the commitment at 412.
    const std::string b = "B" + pad("01234567897", 16) + "00000001" + blanks(48) + pad("09876543210", 16) + " " + "00" +
                          blanks(44) + pad("ALFA SRL", 24) + blanks(24) + blanks(12) + pad("INFO@ALFA.IT", 35) +
                          blanks(65) + pad("0612345678", 12) + " 0" + "BNCLRA70A41H501B" + "01" + pad("BIANCHI", 24) +
                          pad("LAURA", 20) + "01234567897" + blanks(18) + "00000001" + "0" + "1" + "CNLYUC27O24S321M" +
                          "1" + "01032024" + "1" + blanks(89) + "0";
    // Checks the expected string itself, since framed() would pad a miscounted one to full length
    // and hide the slip. ASSERT stops the test here, before a comparison that would mean little.
    ASSERT_EQ(b.size(), 527u);
    EXPECT_EQ(written([&](RecordKit& k) { k.writeRecord(recordB(Supply::Employee, f, ' ', "1", false)); }), framed(b));
}

// The settings file as editors save it, a mark of UTF-8 first, its first
// line the section itself (as the README's example begins): the producer's
// code still reaches positions 74 to 89 of record B.
TEST_F(Records, TheProducerCodeOfASettingsFileThatBeginsWithItsSection) {
    // Prepared before any settings file exists, so the producer's code found below cannot come
    // from the frontespizio: it is picked up when record B is built.
    const auto f = prepared(company().text());
    for (const char* text : {"\xEF\xBB\xBF[telematico]\nCodiceFiscaleProduttore=09876543210\n",
                             "\xEF\xBB\xBF[telematico]\r\nCodiceFiscaleProduttore=09876543210\r\n",
                             "\xEF\xBB\xBF  [telematico]\nCodiceFiscaleProduttore=09876543210\n"}) {
        SCOPED_TRACE(text);
        // Binary mode keeps the line ends as typed; a text stream on Windows would turn "\r\n"
        // into "\r\r\n". Truncation drops the previous variant.
        std::ofstream(platform::root() / platform::kSettingsFile, std::ios::binary | std::ios::trunc) << text;
        const std::string b =
            written([&](RecordKit& k) { k.writeRecord(recordB(Supply::Employee, f, ' ', "1", false)); });
        EXPECT_EQ(b.substr(73, 16), pad("09876543210", 16));
    }
}

TEST_F(Records, NaturalPersonWithQuadroCtSectionBCancelling) {
    auto person = company();
    // The values are chosen for their edges: a code in lower case that must come out in capitals,
    // a first name of 22 characters for a field of 20, and an e-mail too long for one value.
    person.set(2, "D")
        .set(3, "rssmra80a01h501u")
        .set(5, "ROSSI")
        .set(6, "MARIO ALBERTO GIOVANNI")
        .set(10, "")
        .set(14, "12")
        .set(16, "x")
        .set(33, "B")
        .set(34, "3331234567")
        .set(38, "123")
        .set(39, "3339876543")
        .set(41, "intermediario.lungo@studio-associato-xy.it");
    const auto f = prepared(person.text());
    const std::string b = written([&](RecordKit& k) { k.writeRecord(recordB(Supply::Employee, f, 'A', "12", true)); });
    // Against the company's record, 'A' sets the flag at position 91, "12" becomes 00000012 at 402
    // and true gives the "1" at 410. The representative's positions, 311 to 372, hold blanks and a
    // role of 00.
    EXPECT_EQ(b, framed(std::string("BRSRLWX43Y41X667P") + "00000001" + blanks(48) + blanks(16) + " " + "10" +
                        pad("ROSSI", 24) + "MARIO ALBERTO GIOVAN" + blanks(60) + pad("INFO@ALFA.IT", 35) + blanks(65) +
                        pad("0612345678", 12) + " 0" + blanks(16) + "00" + blanks(24) + blanks(20) + "00000000000" +
                        blanks(18) + "00000012" + "1" + "1" + "CNLYUC27O24S321M" + "1" + "01032024" + "1" + blanks(89) +
                        "0"));
    const std::string email = "INTERMEDIARIO.LUNGO@STUDIO-ASSOCIATO-XY.IT";
    const std::string c = written([&](RecordKit& k) {
        k.beginRecord(quadroCtPrefix(f[3]));
        appendQuadroCtPairs(k, f);
        k.endRecord();
    });
    // A value holds 16 characters, so the 42 of the e-mail take three entries under the same code:
    // 16, then "+" and 15, then "+" and the last 11. The flag of CT003005 is right-aligned
    // instead, after 15 blanks.
    EXPECT_EQ(c,
              framed(std::string("CRSRLWX43Y41X667P") + "00000001" + blanks(64) + pair("CT001001", "RSRLWX43Y41X667P") +
                     pair("CT001002", "3331234567") + pair("CT001003", "INFO@ALFA.IT") +
                     pair("CT003001", "CNLYUC27O24S321M") + pair("CT003002", "123") + pair("CT003003", "3339876543") +
                     pair("CT003004", email.substr(0, 16)) + pair("CT003004", "+" + email.substr(16, 15)) +
                     pair("CT003004", "+" + email.substr(31)) + pair("CT003005", blanks(15) + "1")));
}

TEST_F(Records, QuadroCtSectionAIsFisconlineOrAnEntratelOffice) {
    auto ct = [](const std::string& fisconline) {
        auto rec = company();
        // Clearing field 8 drops the e-mail's entry CT001003, so the entry of section A comes
        // second, at index 1.
        rec.set(16, "X").set(33, "A").set(35, fisconline).set(37, "007").set(8, "");
        const auto f = prepared(rec.text());
        return records(written([&](RecordKit& k) {
            k.beginRecord(quadroCtPrefix(f[3]));
            appendQuadroCtPairs(k, f);
            k.endRecord();
        }))[0];
    };
    // The office in field 37 is filled in here too, yet no CT002002 appears: the X of field 35
    // wins over it.
    EXPECT_EQ(codesOf(ct("X")), (std::vector<std::string>{"CT001001", "CT002001"}));
    EXPECT_EQ(pairsOf(ct(" "))[1], (std::pair<std::string, std::string>{"CT002002", pad("007", 16)}));
}

TEST_F(Records, PositionalFieldsAsTheFileTakesThem) {
    // clang-format off
    struct Case {
        const char* name;
        // Qualified because both namespaces opened above have a Frontespizio, and the bare name
        // would be ambiguous.
        std::function<void(telematic_fixtures::Frontespizio&)> change;
        Supply supply;
        char record;  // 'A' or 'B'
        // Counted from 1, as the names of refused fields such as "A 21-22" are; the check takes 1
        // off for substr.
        int pos, width;  // 1-based
        std::string want;
    } cases[] = {
        {"supplier type of one digit", [](auto& c) { c.set(19, "1"); }, Supply::Employee, 'A', 21, 2, "01"},
        {"supplier type of two digits", [](auto& c) { c.set(19, "10"); }, Supply::Employee, 'A', 21, 2, "10"},
        {"role code of one digit", [](auto& c) { c.set(10, "1"); }, Supply::SelfEmployed, 'B', 327, 2, "01"},
        {"role code of two digits", [](auto& c) { c.set(10, "12"); }, Supply::Employee, 'B', 327, 2, "12"},
        {"intermediary", [](auto&) {}, Supply::Employee, 'A', 23, 16, "CNLYUC27O24S321M"},
        {"agent sending its own file", [](auto& c) { c.set(20, "").set(19, "01"); }, Supply::Employee, 'A', 23, 16,
         "01234567897     "},
        {"its commitment", [](auto& c) { c.set(20, "").set(19, "1"); }, Supply::SelfEmployed, 'B', 412, 26,
         blanks(16) + "0" + "00000000" + "0"},
        {"agent naming itself as intermediary", [](auto& c) { c.set(20, "01234567897").set(19, "01"); },
         Supply::Employee, 'A', 23, 16, "01234567897     "},
        {"its commitment, naming itself", [](auto& c) { c.set(20, "01234567897").set(19, "01"); }, Supply::Employee,
         'B', 412, 26, blanks(16) + "0" + "00000000" + "0"},
        {"a commitment", [](auto&) {}, Supply::Employee, 'B', 412, 26, "CNLYUC27O24S321M1010320241"},
        {"exceptional events", [](auto& c) { c.set(46, "3"); }, Supply::Employee, 'B', 309, 2, " 3"},
        {"exceptional events typed right", [](auto& c) { c.set(46, " 3"); }, Supply::SelfEmployed, 'B', 309, 2, " 3"},
        {"two-digit events", [](auto& c) { c.set(46, "12"); }, Supply::Employee, 'B', 309, 2, "12"},
        {"no events", [](auto& c) { c.set(46, "0"); }, Supply::Employee, 'B', 309, 2, " 0"},
        {"no events, self-employed", [](auto& c) { c.set(46, std::string(2, '\0')); }, Supply::SelfEmployed, 'B', 309,
         2, "  "},
        {"accented name", [](auto& c) { c.set(5, "Caff\xE8 Nicol\xF2 & C."); }, Supply::Employee, 'B', 137, 24,
         pad("CAFFE' NICOLO' & C.", 24)},
        {"name that grows past its width",
         [](auto& c) { c.set(2, "D").set(3, "RSRLWX43Y41X667P").set(6, "\xC0\xC8\xCC\xD2\xD9\xC0\xC8\xCC\xD2\xD9X"); },
         Supply::Employee, 'B', 117,
         20, "A'E'I'O'U'A'E'I'O'U'"},
        {"e-mail with NUL bytes", [](auto& c) { c.set(8, std::string("info@alfa.it\0\0", 14)); }, Supply::Employee, 'B',
         197, 35, pad("INFO@ALFA.IT", 35)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new company for each case, so no change carries over to the next.
        auto rec = company();
        c.change(rec);
        const auto f = prepared(rec.text());
        const std::string written = c.record == 'A' ? recordA(f) : recordB(c.supply, f, ' ', "1", false);
        EXPECT_EQ(written.substr(static_cast<size_t>(c.pos - 1), static_cast<size_t>(c.width)), c.want);
        // Searches the whole record, not just the field of the case, for NUL bytes, small letters
        // and two accented ones. The NUL needs the constructor with a length: as a plain literal
        // it would end the string at once and the search would skip it.
        EXPECT_EQ(written.find_first_of(std::string("\0", 1) + "abcdefghijklmnopqrstuvwxyz\xE8\xF2"),
                  std::string::npos);
    }
}

// The Agency knows two supplier types: 01, an agent sending its own
// certificates, and 10, an intermediary.
TEST_F(Records, ASupplierTypeOtherThanOneOrTenIsRefused) {
    // "001" is refused although its number is 1, and "7" and "2" although they are single digits
    // like the accepted "1".
    for (const char* type : {"", "a", "7", "2", "001", "-1"}) {
        SCOPED_TRACE(type);
        // Outside the try, so the refusal has to come from recordA and not from the preparation.
        const auto f = prepared(company().set(19, type).text());
        try {
            recordA(f);
            ADD_FAILURE() << "not refused";
        } catch (const RefusedValue& refused) {
            EXPECT_EQ(refused.code, "A 21-22");
            EXPECT_EQ(refused.source.from, From::Field);
            EXPECT_EQ(refused.source.n, 19);
            // An empty type is told apart by its first character, the terminating NUL: it is said
            // to be missing, while the others are said not to be 01.
            EXPECT_NE(refused.why.find(*type ? "non e' 01" : "manca: il tipo fornitore"), std::string::npos)
                << refused.why;
        }
    }
}

TEST_F(Records, ACommitmentDateThatIsNotEightDigitsIsRefused) {
    // Each breaks the rule in its own way: eight characters with slashes, seven digits, and eight
    // characters ending in a letter.
    for (const char* date : {"01/03/24", "1032024", "0103202A"}) {
        SCOPED_TRACE(date);
        const auto f = prepared(company().set(22, date).text());
        try {
            recordB(Supply::Employee, f, ' ', "1", false);
            ADD_FAILURE() << "not refused";
        } catch (const NotADate& refused) {
            EXPECT_EQ(refused.code, kCommitmentDateField);
        }
    }
    // An agent sending its own file sends no commitment, nor its date.
    const auto own = prepared(company().set(19, "01").set(20, "").set(22, "01/03/24").text());
    // The date is one refused above, but with no commitment to send it is not judged: positions
    // 412 to 437 hold 16 blanks and ten zeros.
    EXPECT_EQ(recordB(Supply::Employee, own, ' ', "1", false).substr(411, 26), blanks(16) + "0" + "00000000" + "0");
}

TEST_F(Records, TrailerCountsTheRecordsOfEachType) {
    const std::string z = written([](RecordKit& k) {
        k.writeRecord("B");
        for (int i = 0; i < 120; ++i) k.writeRecord("G");
        // The counts are read before the trailer is written, when the kit has seen one B and 120
        // G.
        k.writeRecord(recordZ(Supply::Employee, k.counts()));
    });
    // Each count takes nine digits, so 120 is written 000000120; types with no record still hold
    // their place with zeros.
    EXPECT_EQ(records(z).back(),
              framed("Z" + blanks(14) + "000000001" + "000000000" + "000000000" + "000000120" + "000000000000000000"));
}

}  // namespace
