// Value formats, the frame, the pair area and its continuation records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "store/amount.h"
#include "store/config.h"
#include "store/text.h"
#include "support/amountcases.h"
#include "telematic/fixtures.h"
#include "telematic/pairtable.h"
#include "telematic/recordkit.h"
#include "telematic/records.h"
#include "telematic/supply.h"
#include "telematic/values.h"

using namespace telematic;
using namespace telematic_fixtures;
using store::blanks;

namespace {

// One record G of the kit into a string.
struct Kit {
    StringSink sink;
    RecordKit kit{sink};
    Kit() { kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", 1), true); }
    std::vector<std::string> done() {
        kit.endRecord();
        return records(sink.text);
    }
};

TEST(ValueFormats, AmountsAndIntegers) {
    struct Case {
        bool integer;
        double amount;
        double rounded;
        const char* value;  // nullptr: no pair; "refused": below zero, never left out
    } cases[] = {
        {false, 0.005, 0, nullptr},
        {false, 0.006, 0.01, "0000000000000,01"},
        {false, -3, -3, "refused"},
        {false, -50.005, -50.01, "refused"},
        {false, -0.004, 0, nullptr},
        {false, 0.45, 0.45, "0000000000000,45"},
        {false, 1234.5, 1234.5, "         1234,50"},
        {false, 1000000, 1000000, "      1000000,00"},
        {false, 2022, 2022, "         2022,00"},
        {false, 10.50, 10.5, "           10,50"},
        {true, 0.7, 0.7, nullptr},  // its whole part is 0
        {true, 12.9, 12.9, "              12"},
        {true, 0.004, 0, nullptr},
        {true, -1, -1, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Kit k;
        if (c.value && std::string(c.value) == "refused") {
            EXPECT_THROW(
                c.integer ? k.kit.appendInteger("DB001001", c.amount) : k.kit.appendAmount("DB001001", c.amount),
                BelowZero);
            EXPECT_EQ(k.kit.pairsInRecord(), 0);
            continue;
        }
        const double r =
            c.integer ? k.kit.appendInteger("DB001001", c.amount) : k.kit.appendAmount("DB001001", c.amount);
        EXPECT_DOUBLE_EQ(r, c.rounded);
        const auto recs = k.done();
        EXPECT_EQ(valueOf(recs, "DB001001"), c.value ? c.value : "absent");
    }
}

// Refused, saying the value that does not fit as BelowZero says its text.
TEST(ValueFormats, AValueThatDoesNotFitIsRefused) {
    const auto refusal = [](const auto& append) {
        Kit k;
        try {
            append(k.kit);
        } catch (const ValueTooLong& refused) {
            EXPECT_EQ(k.kit.pairsInRecord(), 0);
            return std::string(refused.what());
        }
        return std::string("sent");
    };
    const auto tooLong = [](const std::string& code, const std::string& value) {
        return code + ": e' troppo lungo per il file telematico: \"" + value + "\"";
    };
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendAmount("DB001021", 1e13); }),
              tooLong("DB001021", "10000000000000,00"));
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendInteger("DB001021", 1e17); }),
              tooLong("DB001021", "100000000000000000"));
    // An amount text as it was typed, not as the digits of its double.
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendAmount("DB001021", std::string_view(" 1E20\0")); }),
              tooLong("DB001021", "1E20"));
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendInteger("DB001021", std::string_view("1E20")); }),
              tooLong("DB001021", "1E20"));
    // A text as it was typed, without the blanks and NUL bytes about it.
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendText("DA002008", std::string(" ABCDEFGHIJKLMNOPQR\0", 21)); }),
              tooLong("DA002008", "ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(refusal([](RecordKit& kit) { kit.appendPair("DA002008", "ABCDEFGHIJKLMNOPQ"); }),
              tooLong("DA002008", "ABCDEFGHIJKLMNOPQ"));
    Kit k;
    k.kit.appendAmount("DB001021", 9999999999999.99);  // the largest that fits
    EXPECT_EQ(valueOf(k.done(), "DB001021"), "9999999999999,99");
}

// Fiscal codes, dates and codes as the rows of a pair table append them.
TEST(ValueFormats, FiscalCodesTextsAndCodes) {
    const struct {
        PairRow row;
        std::string slot;
        const char* value;  // nullptr: no pair
    } cases[] = {
        {fiscal("DA001001", F(1)), " 01234567897    ", "01234567897     "},
        {fiscal("DA001001", F(1)), "RSSMRA80A01H501", "refused"},
        {fiscal("DA001001", F(1)), "RSSMRA80A01H501U", "RSSMRA80A01H501U"},
        {fiscal("DA001001", F(1)), "    ", nullptr},
        {date("DA001001", F(1)), "01011980", "        01011980"},
        {checkbox("DA001001", kConstant), "", "               1"},
        {coded("DA001001", F(1), Format::ZeroPadded, 3), "7  ", "             007"},
        {coded("DA001001", F(1), Format::ZeroPadded, 2), " 7", "              07"},
        {coded("DA001001", F(1), Format::ZeroPaddedCode, 2), " 7", "              07"},
        {coded("DA001001", F(1), Format::BlankPadded, 2), "7 ", "               7"},
        {coded("DA001001", F(1), Format::RightAligned, 3), "054", "             054"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        telematic::Frontespizio f;
        f[1] = c.slot;
        Kit k;
        try {
            appendRows(k.kit, std::span<const PairRow>(&c.row, 1), Sources{nullptr, &f}, nullptr);
            EXPECT_EQ(valueOf(k.done(), "DA001001"), c.value ? c.value : "absent");
        } catch (const RefusedValue& refused) {
            EXPECT_STREQ(c.value, "refused") << refused.what();
            EXPECT_EQ(refused.source.from, From::Field);  // the row's entry
            EXPECT_EQ(refused.source.n, 1);
        }
    }
    telematic::Frontespizio months;
    const char* marks[12] = {"X", " ", "x", "X", "", "", "", "", "", "", "", "X"};
    for (int m = 0; m < 12; ++m) months[static_cast<size_t>(1 + m)] = marks[m];
    Kit k;
    const PairRow flags = row("DC001050", F(1), Format::MonthFlags);
    appendRows(k.kit, std::span<const PairRow>(&flags, 1), Sources{nullptr, &months}, nullptr);
    EXPECT_EQ(valueOf(k.done(), "DC001050"), "    100100000001");
}

// A count is digits between blanks: NUL bytes, tabs and line feeds at
// either end, a carriage return only at its end (an archive's line end);
// anything else, a minus before the digits aside, is no number.
TEST(ValueFormats, ACountIsItsDigitsBetweenBlanks) {
    using K = CountReading::Kind;
    const std::string nul(1, '\0');
    const struct {
        std::string text;
        K kind;
        const char* digits;
        long long value;
    } cases[] = {
        {"", K::Blank, "", 0},
        {"   ", K::Blank, "", 0},
        {nul + "\t\n\r", K::Blank, "", 0},
        {"06", K::Number, "06", 6},
        {" 6", K::Number, "6", 6},
        {"\t6" + nul, K::Number, "6", 6},
        {"\n36\r\n", K::Number, "36", 36},
        {"20000\r", K::Number, "20000", 20000},
        {"0", K::Number, "0", 0},
        {"-0", K::Number, "0", 0},
        {"-12", K::BelowZero, "12", 12},
        {"\r6", K::NotANumber, "", 0},
        {"6\r7", K::NotANumber, "", 0},
        {"1 2", K::NotANumber, "", 0},
        {"1\t2", K::NotANumber, "", 0},
        {"-", K::NotANumber, "", 0},
        {"+6", K::NotANumber, "", 0},
        {"- 1", K::NotANumber, "", 0},
        {"6a", K::NotANumber, "", 0},
        {"1.", K::NotANumber, "", 0},
        {"4e5", K::NotANumber, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shownValue(c.text));
        const CountReading r = readCount(c.text);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.count.digits, c.digits);
        EXPECT_EQ(r.count.value, c.value);
    }
}

// The count's one scan after its digits reads every text as the cut of a
// line end and then its blanks read it: all texts of up to five characters
// of blanks, line-end characters, a digit, a minus and a letter.
TEST(ValueFormats, ACountReadsALineEndAsTheCutOfALineEndThenItsBlanks) {
    const std::string alphabet(" \0\t\n\r5-a", 8);
    const auto oracle = [](std::string_view text) {
        text = store::withoutLineEnd(text);
        while (!text.empty() && store::isRunBlank(text.back())) text.remove_suffix(1);
        return text;
    };
    std::string text;
    const auto walk = [&](const auto& self, int left) -> void {
        const CountReading r = readCount(text);
        std::string_view kept = oracle(text);
        while (!kept.empty() && store::isRunBlank(kept.front())) kept.remove_prefix(1);
        const CountReading expected = readCount(kept);
        ASSERT_EQ(r.kind, expected.kind) << shownValue(text);
        ASSERT_EQ(r.count.digits, expected.count.digits) << shownValue(text);
        if (left == 0) return;
        for (const char c : alphabet) {
            text.push_back(c);
            self(self, left - 1);
            text.pop_back();
        }
    };
    walk(walk, 5);
}

// A long text goes out as its trimmed file form: the first 16 characters,
// then "+" and each next 15, as far as the text goes.
TEST(ValueFormats, LongTextsSplitTheirTrimmedFileFormAsFarAsItGoes) {
    using Elements = std::vector<std::string>;
    // clang-format off
    const struct {
        const char* name;
        std::string slot;
        Elements elements;
    } cases[] = {
        {"blank", blanks(35), {}},
        {"short", store::pad("ROMA", 24), {"ROMA"}},
        {"leading blanks", "  ROMA" + blanks(18), {"ROMA"}},
        {"leading blank of an imported name", " DELLA ROVERE MONTEFELT", {"DELLA ROVERE MON", "+TEFELT"}},
        {"16 characters", store::pad("abcdefghij@x.com", 35), {"ABCDEFGHIJ@X.COM"}},
        {"17 characters", store::pad("abcdefghij@xy.com", 35), {"ABCDEFGHIJ@XY.CO", "+M"}},
        {"a blank after the first element", store::pad("SAN GIOVANNI IN PERSICETO", 30),
         {"SAN GIOVANNI IN ", "+PERSICETO"}},
        {"35 characters", "mario.rossi.lungo@dominio-esteso.it",
         {"MARIO.ROSSI.LUNG", "+O@DOMINIO-ESTES", "+O.IT"}},
        {"16 characters that grow", "ABCDEFGHIJKLMNO\xC8" + blanks(8), {"ABCDEFGHIJKLMNOE", "+'"}},
        {"a file form past 31", "societ\xE0 cooperativa edilizia n\xB0 1",
         {"SOCIETA' COOPERA", "+TIVA EDILIZIA N", "+  1"}},
        {"the accented e-mail, 47 characters", "UFFICIO.TELEMATICO.INTERMEDIARI\xD2@STUDIO-NER\xCC.",
         {"UFFICIO.TELEMATI", "+CO.INTERMEDIARI", "+O'@STUDIO-NERI'", "+."}},
        {"24 characters that grow to 48", std::string(24, '\xC8'),
         {"E'E'E'E'E'E'E'E'", "+E'E'E'E'E'E'E'E", "+'E'E'E'E'E'E'E'", "+E'"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Elements got = longTextElements(c.slot);
        EXPECT_EQ(got, c.elements);
        std::string rebuilt;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_LE(got[i].size(), 16u);
            EXPECT_NE(got[i][0], ' ');
            EXPECT_EQ(got[i][0] == '+', i > 0);
            rebuilt += i == 0 ? got[i] : got[i].substr(1);
        }
        EXPECT_EQ(rebuilt, store::trim(fileText(c.slot)));
        // The same elements in the record, one pair each with one code.
        Kit k;
        k.kit.appendLongText("CT003004", c.slot);
        const auto recs = k.done();
        Pairs want;
        for (const std::string& e : c.elements) want.emplace_back("CT003004", store::pad(e, 16));
        EXPECT_EQ(pairsOf(recs[0]), want);
    }
}

// A text value goes without leading blanks, its file form cut to the width
// of its slot.
TEST(ValueFormats, TextsLoseTheirLeadingBlanksAndKeepTheirWidth) {
    // clang-format off
    const struct {
        std::string slot;
        const char* value;  // nullptr: no pair
    } cases[] = {
        {"RSSMRA80A01H501U", "RSSMRA80A01H501U"},
        {" RM", "RM"},
        {"  ", nullptr},
        {std::string("\0\0", 2), nullptr},
        {std::string("\0MI", 3), "MI"},
        {"M\xCC", "MI"},
        {" \xC0" "B", "A'B"},
        {"co", "CO"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Kit k;
        k.kit.appendText("DA002007", c.slot);
        EXPECT_EQ(valueOf(k.done(), "DA002007"), c.value ? store::pad(c.value, 16) : "absent");
    }
}

TEST(RecordKit, SeventyFifthPairClosesTheRecordAndTheNextOpensAContinuation) {
    Kit k;
    for (int i = 1; i <= 76; ++i) k.kit.appendPair("DB001001", store::pad(std::to_string(i), 16));
    const auto recs = k.done();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].substr(1865, 24), "DB00100175              ");
    EXPECT_EQ(recs[0].substr(1889, 8), blanks(8));
    EXPECT_EQ(recs[1].substr(0, 89), recs[0].substr(0, 89));
    EXPECT_EQ(recs[1].substr(89, 24), "DB00100176              ");
    EXPECT_EQ(recs[1].substr(113, 1784), blanks(1784));
    for (const std::string& r : recs) {
        EXPECT_EQ(r.size(), 1900u);
        EXPECT_EQ(r.substr(1897), "A\r\n");
    }
    EXPECT_EQ(k.kit.counts().g, 2);
}

TEST(RecordKit, ModuleOfExactlySeventyFivePairsIsOneRecord) {
    Kit k;
    for (int i = 0; i < 75; ++i) k.kit.appendPair("DB001001", "x");
    const auto recs = k.done();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(pairsOf(recs[0]).size(), 75u);
    EXPECT_EQ(k.kit.counts().g, 1);
}

// Records C, D and H never continue: a pair that finds one full stops the
// run as a value it cannot send does.
TEST(RecordKit, ARecordThatDoesNotContinueRefusesItsSeventySixthPair) {
    StringSink sink;
    RecordKit kit(sink);
    kit.beginRecord(certificatePrefix("01234567897", "RSSMRA80A01H501U", 1, "", "", ' '));
    for (int i = 0; i < 75; ++i) kit.appendPair("DA002002", "X");
    EXPECT_THROW(kit.appendPair("DA002003", "Y"), RecordFull);
    try {
        kit.appendLongText("DA002006", "ROMA");
        ADD_FAILURE() << "a long text found room in a full record";
    } catch (const RefusedValue& refused) {
        EXPECT_EQ(refused.code, "DA002006");
    }
    EXPECT_EQ(kit.pairsInRecord(), 75);
}

TEST(RecordKit, PrefixesAndTrailer) {
    EXPECT_EQ(certificatePrefix("01234567897", "RSSMRA80A01H501U", 3, " 123 ", "", 'S'),
              "D01234567897     00000001RSSMRA80A01H501U00003" + std::string(14, '0') + "123" + "000000" + blanks(14) +
                  "S" + blanks(4) + "1");
    EXPECT_EQ(dataPrefix('G', "01234567897", 2, "RSSMRA80A01H501U", 12),
              "G01234567897     00000002RSSMRA80A01H501U00012" + std::string(23, '0') + blanks(19) + "0");
    EXPECT_EQ(quadroCtPrefix("01234567897").size(), 89u);

    RecordCounts n;
    n.b = 1, n.c = 1, n.d = 40, n.g = 120, n.h = 7;
    const std::string z = recordZ(Supply::Employee, n);
    EXPECT_EQ(z.substr(0, 69), "Z" + blanks(14) + "000000001000000001000000040000000120000000000000000000");
    EXPECT_EQ(z.substr(42, 9), "000000120");
    EXPECT_EQ(recordZ(Supply::SelfEmployed, n).substr(15, 54),
              "000000001000000000000000040000000000000000007000000000");
}

// The prefixes are written into a fixed buffer: they still read as the
// fields put together and fitted to 89, whatever the fields hold.
TEST(RecordKit, PrefixesOfOddFieldsAreTheirFieldsFittedTo89) {
    struct Case {
        const char* substitute;
        const char* payee;
        int progressive;
        const char* protocol1;
        char operation;
    } cases[] = {
        {"01234567897", "rssmra80a01h501u", 1, "", ' '},
        {"Società ÀÈ", "ÉÜ\x01x", 7, "1", 'a'},
        {"0123456789712345678", "RSSMRA80A01H501UXYZ", 123456, "12345678901234567897123", 'S'},
        {"", "", 0, "   ", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payee);
        const std::string d = "D" + fileField(c.substitute, 16) + "00000001" + fileField(c.payee, 16) +
                              leftPadded(std::to_string(c.progressive), 5, '0') + zeroFilled(c.protocol1, 17) +
                              zeroFilled(" 9 ", 6) + blanks(14) + fileField(std::string(1, c.operation), 1) +
                              blanks(4) + "1";
        EXPECT_EQ(certificatePrefix(c.substitute, c.payee, c.progressive, c.protocol1, " 9 ", c.operation),
                  store::fit(d, 89));
        const std::string g = "H" + fileField(c.substitute, 16) + leftPadded(std::to_string(c.progressive), 8, '0') +
                              fileField(c.payee, 16) + leftPadded(std::to_string(c.progressive), 5, '0') +
                              std::string(23, '0') + blanks(19) + "0";
        EXPECT_EQ(dataPrefix('H', c.substitute, c.progressive, c.payee, c.progressive), store::fit(g, 89));
    }
}

// Pairs asked for once per run come out the same in every record, and are
// made only once.
TEST(RecordKit, PairsMadeOnceAreCopiedIntoEveryLaterRecord) {
    StringSink sink;
    RecordKit kit(sink);
    int made = 0;
    const auto frontespizio = [&made](RecordKit& k) {
        ++made;
        k.appendPair("DA001001", "01234567897");
        k.appendPair("DA001002", "ROSSI SRL");
    };
    for (int n = 1; n <= 3; ++n) {
        kit.beginRecord(certificatePrefix("01234567897", "RSSMRA80A01H501U", n, "", "", ' '));
        kit.appendPair("DA002001", "RSSMRA80A01H501U");
        kit.appendOnce(&made, frontespizio);
        kit.endRecord();
    }
    EXPECT_EQ(made, 1);
    const auto recs = records(sink.text);
    ASSERT_EQ(recs.size(), 3u);
    for (const std::string& r : recs)
        EXPECT_EQ(codesOf(r), (std::vector<std::string>{"DA002001", "DA001001", "DA001002"}));
    EXPECT_EQ(valueOf({recs[2]}, "DA001002"), "ROSSI SRL       ");
    EXPECT_EQ(recs[2].substr(89), recs[0].substr(89));
}

// Pairs made once and copied come out as the same pairs appended afresh in
// each record, wherever in its record they fall: first, last, across the
// end of a record that continues or refusing one that does not.
TEST(RecordKit, PairsMadeOnceComeOutAsAppendedInEveryRecord) {
    const auto three = [](RecordKit& k) {
        k.appendPair("DA001001", "01234567897");
        k.appendPair("DA001002", "ROSSI SRL");
        k.appendPair("DA001003", "MARIO");
    };
    for (const bool continues : {false, true}) {
        for (int first = 0; first <= 75; ++first) {
            std::string out[2];
            for (const bool once : {false, true}) {
                StringSink sink;
                RecordKit kit(sink);
                for (int n = 0; n < 4; ++n) {
                    kit.beginRecord(dataPrefix('G', "01234567897", 1, "RSSMRA80A01H501U", n + 1), continues);
                    try {
                        for (int i = 0; i < (first + 23 * n) % 76; ++i) kit.appendPair("DA002001", std::to_string(i));
                        once ? kit.appendOnce(&three, three) : three(kit);
                        kit.appendPair("DA003001", "END");
                    } catch (const RecordFull& full) {
                        out[once] += "refused " + full.code;
                    }
                    kit.endRecord();
                }
                out[once] += sink.text;
            }
            ASSERT_EQ(out[1], out[0]) << (continues ? "continuing" : "not continuing") << ", " << first;
        }
    }
}

// Most slots of a payee are blank and most rows then write nothing; the
// formats that make a value of nothing still write it, and a blank text too
// wide for a value is still refused.
TEST(PairTables, ABlankSlotWritesOnlyWhatItsFormatMakesOfNothing) {
    telematic::Frontespizio f;
    f[1] = blanks(4);
    f[2] = blanks(20);
    f[3] = "";
    struct Case {
        PairRow row;
        const char* value;  // nullptr: no pair
    } cases[] = {
        {text("DA001001", F(1)), nullptr},
        {text("DA001001", F(3)), nullptr},
        {amount("DA001001", F(1), total(2)), nullptr},
        {integer("DA001001", F(1)), nullptr},
        {fiscal("DA001001", F(1)), nullptr},
        {date("DA001001", F(1)), nullptr},
        {row("DA001001", F(2), Format::LongText), nullptr},
        {coded("DA001001", F(1), Format::RightAligned, 3), nullptr},
        {coded("DA001001", F(1), Format::BlankPadded, 2), nullptr},
        {arg(text("DA001001", F(1), When::FirstIsNot), "X"), nullptr},
        {length(row("DA001001", F(1), Format::Trimmed, When::TrimmedLength), 0), nullptr},
        {checkbox("DA001001", F(1)), "               1"},
        {checkbox("DA001001", kConstant), "               1"},
        {coded("DA001001", F(1), Format::ZeroPaddedCode, 2), "              00"},
        // A blank count, or a blank day, is no value.
        {coded("DA001001", F(1), Format::ZeroPadded, 2), nullptr},
        {row("DA001001", F(1), Format::DayMonth), nullptr},
        {row("DA001001", F(1), Format::MonthFlags), nullptr},
        {checkbox("DA001001", F(1), When::IsX), nullptr},
        {coded("DA001001", F(1), Format::ZeroPadded, 2, When::NotBlank), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Kit k;
        QuadratureTotals totals;
        appendRows(k.kit, std::span<const PairRow>(&c.row, 1), Sources{nullptr, &f}, &totals);
        EXPECT_EQ(valueOf(k.done(), "DA001001"), c.value ? c.value : "absent");
        EXPECT_EQ(totals[2], 0);
    }
    Kit k;
    const PairRow wide = text("DA001001", F(2));
    EXPECT_THROW(appendRows(k.kit, std::span<const PairRow>(&wide, 1), Sources{nullptr, &f}, nullptr), ValueTooLong);
}

TEST(RecordKit, TelematicFilesAreKnownByTheirFrame) {
    const std::string rec = blanks(1897) + "A\r\n";
    EXPECT_TRUE(isTelematicFile(""));
    EXPECT_TRUE(isTelematicFile(rec + rec));
    EXPECT_FALSE(isTelematicFile(rec + "x"));
    EXPECT_FALSE(isTelematicFile(blanks(1900)));
}

// The file a run would replace is judged by its length and its first and
// last records, the only ones read: a frame broken there refuses it, one
// broken in a record between does not, however long the file.
TEST(RecordKit, AFileIsReplacedOnlyWhenItsLengthAndItsFirstAndLastRecordsAreTelematic) {
    testing_support::TempRoot root;
    SupplyRequest r;
    r.folder = store::dataFolder();
    r.fileName = "CUR24.TXT";
    const std::string record = blanks(kContentLength) + kRecordEnd;
    for (const size_t records : {1u, 511u, 512u, 513u, 1024u, 1025u}) {
        std::string whole;
        for (size_t n = 0; n < records; ++n) whole += record;
        std::vector<std::pair<std::string, bool>> files = {
            {whole, true}, {whole + "x", false}, {whole.substr(0, whole.size() - 1), false}};
        for (const size_t broken : {size_t{0}, size_t{510}, size_t{511}, size_t{512}, records - 1}) {
            if (broken >= records) continue;
            std::string f = whole;
            f[broken * kRecordLength + kRecordLength - 1] = ' ';  // its LF
            files.emplace_back(f, broken != 0 && broken != records - 1);
        }
        for (const auto& [f, replaced] : files) {
            SCOPED_TRACE(testing::Message() << records << " records, " << f.size() << " bytes");
            root.write(r.folder + "\\" + r.fileName, f);
            EXPECT_EQ(!refuseOutput(r).has_value(), replaced);
        }
    }
}

}  // namespace

namespace {

// The whole part of an amount is its digits on either side of 10^15, where
// a double stops being exact as an integer of the machine.
// An amount appended from its text, written from its cents, writes and
// returns what the value of its strict reading does, written from the
// double, whichever way the text is taken.
TEST(ValueFormats, AnAmountFromItsTextIsTheAmountOfItsValue) {
    // clang-format off
    std::vector<std::string> texts = {"20123.50", " 0.01", "0.004", "0.005", "-7", "12.345", "1E3", "99999999999.99",
                                      "100000000000.00", "100000000000.01", "0", "  ", ".5", "12."};
    // clang-format on
    std::mt19937_64 random(2024);
    for (int i = 0; i < 5000; ++i) {
        std::string t = std::to_string(random() % 10000000) + "." + std::to_string(random() % 1000);
        texts.push_back(t.substr(0, t.size() - random() % 3));
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        for (const bool integer : {false, true}) {
            Kit fromText, fromValue;
            // What an append returns, or -1 when it refuses an amount below zero.
            const auto appended = [integer](RecordKit& kit, auto amount) {
                try {
                    return integer ? kit.appendInteger("DB001001", amount) : kit.appendAmount("DB001001", amount);
                } catch (const BelowZero&) {
                    return -1.0;
                }
            };
            const double a = appended(fromText.kit, std::string_view(t));
            const double b = appended(fromValue.kit, store::Amount::strict(t).amount.value());
            ASSERT_EQ(a, b);
            ASSERT_EQ(fromText.done(), fromValue.done());
        }
    }
}

// Every text of the table of amount texts, appended and read by the runs as
// their strict reading takes it: refused when it would be read only in part
// or is below zero, whoever reads it; otherwise written as its value would
// be. NUL bytes, tabs, line feeds and a line end's carriage returns are
// blanks; every carriage return is shown as one.
TEST(ValueFormats, EachAmountTextAsTheStrictReadingTakesIt) {
    for (const testing_support::AmountCase& c : testing_support::kAmountCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        std::string shown(c.text);
        std::replace_if(
            shown.begin(), shown.end(), [](char x) { return x == '\0' || x == '\t' || x == '\n' || x == '\r'; }, ' ');
        shown = store::trim(shown);
        for (const bool integer : {false, true}) {
            // The records an append leaves and what it returns, or its refusal
            // and how many pairs it left.
            const auto outcome = [integer](auto amount) {
                Kit k;
                try {
                    const double r =
                        integer ? k.kit.appendInteger("DB001001", amount) : k.kit.appendAmount("DB001001", amount);
                    return std::pair{k.done(), std::to_string(r)};
                } catch (const RefusedValue& refused) {
                    return std::pair{std::vector<std::string>{std::to_string(k.kit.pairsInRecord()) + " pairs"},
                                     std::string(refused.what())};
                }
            };
            const auto fromText = outcome(c.text);
            const std::vector<std::string> none = {"0 pairs"};
            switch (c.sent.refusal) {
                case store::Refusal::ReadInPart:
                    EXPECT_EQ(fromText, std::pair(none, std::string(UnreadableAmount("DB001001", shown).what())));
                    EXPECT_THROW(amountIn("DB001001", c.text), UnreadableAmount);
                    break;
                case store::Refusal::BelowZero:
                    EXPECT_THROW(amountIn("DB001001", c.text), BelowZero);
                    // Said as typed, its NUL bytes, tabs and line feeds as blanks, which a
                    // message can show on its line.
                    EXPECT_NE(BelowZero("DB001001", c.text).why.find("\"" + shown + "\""), std::string::npos);
                    // Past any number it is said as such.
                    EXPECT_EQ(fromText, std::pair(none, std::string(std::isfinite(store::Amount::of(c.text).rounded())
                                                                        ? BelowZero("DB001001", c.text).what()
                                                                        : ValueNotFinite("DB001001").what())));
                    break;
                case store::Refusal::None: {
                    EXPECT_EQ(amountIn("DB001001", c.text), c.sent.value);
                    // One too long for its pair is said as typed.
                    const auto fromValue = outcome(c.sent.value);
                    const std::string tooLong = "e' troppo lungo";
                    if (fromValue.second.find(tooLong) == std::string::npos)
                        EXPECT_EQ(fromText, fromValue);
                    else
                        EXPECT_EQ(fromText, std::pair(none, std::string(ValueTooLong("DB001001", shown).what())));
                    break;
                }
            }
        }
    }
}

TEST(Values, WholePartsOnBothSidesOfTheExactIntegers) {
    const struct {
        double rounded;
        const char* amount;
        const char* integer;
    } cases[] = {
        {0.5, "0000000000000,50", "                "},
        {7, "            7,00", "               7"},
        {1234567890123.45, "1234567890123,45", "   1234567890123"},
        {999999999999999, "999999999999999,00", " 999999999999999"},
        {1e15, "1000000000000000,00", "1000000000000000"},
        {123456789012345678.0, "123456789012345680,00", "123456789012345680"},
    };
    for (const auto& c : cases) {
        ValueBuffer a, i;
        EXPECT_EQ(amountValue(c.rounded, a), c.amount) << c.amount;
        EXPECT_EQ(integerValue(c.rounded, i), c.integer) << c.integer;
    }
}

// The whole parts written from their integer digits, and amounts written
// from their cents (store::Amount::cents), as the plain digits of the number
// give them.
TEST(Values, EveryWholePartAsItsDigits) {
    std::mt19937_64 random(15);
    // clang-format off
    std::vector<double> amounts = {0,    0.01, 0.99, 1,     9.99,  1e15 - 1, 1e15, 1e15 + 2, 9007199254740993.0,
                                   1e19, 2e19, 1e20, 1e25, 1e300};
    // clang-format on
    for (int i = 0; i < 100000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 27) - 2);
        amounts.push_back(store::roundAmount(magnitude * static_cast<double>(random() % 1000000) / 1e6));
    }
    for (const double a : amounts) {
        const auto [whole, cents] = store::wholeAndCents(a);
        const std::string digits = whole == 0 ? std::string(13, '0') : store::wholeDigits(whole);
        const std::string centsText = {static_cast<char>('0' + cents / 10), static_cast<char>('0' + cents % 10)};
        ValueBuffer b, i;
        ASSERT_EQ(amountValue(a, b), leftPadded(digits, 13, ' ') + "," + centsText) << a;
        const double floor = std::floor(a);
        ASSERT_EQ(integerValue(a, i), floor == 0 ? blanks(16) : leftPadded(store::wholeDigits(floor), 16, ' ')) << a;
        // The cents of the amount, which a text's append writes, as the
        // double.
        const long long inCents = store::Amount::ofValue(a).cents();
        if (inCents <= 0) continue;
        ValueBuffer c, j;
        ASSERT_EQ(amountValue(inCents, c), amountValue(a, b)) << a;
        ASSERT_EQ(integerValue(inCents, j), integerValue(a, i)) << a;
    }
    // Amounts of cents, up to the largest a plain text gives, as the same
    // amounts in a double, whose rounding gives them back.
    for (int n = 0; n < 100000; ++n) {
        const long long cents = 1 + static_cast<long long>(random() % static_cast<unsigned long long>(std::pow(
                                                                          10.0, static_cast<double>(1 + n % 13))));
        const double a = static_cast<double>(cents) / 100;
        ValueBuffer fromCents, fromDouble;
        ASSERT_EQ(amountValue(cents, fromCents), amountValue(a, fromDouble)) << cents;
        ASSERT_EQ(integerValue(cents, fromCents), integerValue(a, fromDouble)) << cents;
        ASSERT_EQ(store::Amount::ofValue(a).cents(), cents) << cents;
    }
}

}  // namespace

// A person's code of a wrong shape is refused before its check character,
// naming the place that is wrong, whichever form is asked of it.
TEST(ValueChecks, APersonsCodeOfAWrongShapeNamesThePlaceThatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"BNCLCU80Z01H501M", "la posizione 9 (mese) e' Z"},
        {"12CLCU80A01H501F", "la posizione 1 (cognome) e' 1"},
        {"BNCLCU80A01H5A1Q", "la posizione 14 (comune) e' A"},
        {"BNCLCULMAMNHLANE", "la posizione 14 (comune) e' A"},
        {"BNCLCU80A32H501Y", "le posizioni 10-11 (giorno) sono 32"},
        {"bnclcu80a72h501c", "le posizioni 10-11 (giorno) sono 72"},
        {"000000000000000I", "la posizione 1 (cognome) e' 0"},
        {"BNCLCU80A01H5012", "la posizione 16 (carattere di controllo) e' 2"},
        // The first place at fault: the day before a wrong place after it.
        {"BNCLCU80A32H5A1X", "le posizioni 10-11 (giorno) sono 32"},
    };
    for (const auto& [code, place] : cases) {
        SCOPED_TRACE(code);
        for (const CodeForm form : {CodeForm::Person, CodeForm::Either}) {
            const auto fault = fiscalCodeFault(code, form);
            ASSERT_TRUE(fault.has_value());
            EXPECT_NE(fault->find("non ha la forma del codice fiscale di una persona"), std::string::npos) << *fault;
            EXPECT_TRUE(fault->ends_with(place)) << *fault;
        }
    }
    // Omocodia in every place of digits, with the day of a woman.
    EXPECT_FALSE(fiscalCodeFault("RSSMRALMAMNHRLMV", CodeForm::Person));
    EXPECT_FALSE(fiscalCodeFault("BNCLCU80A71H501X", CodeForm::Either));
}
