#include <gtest/gtest.h>

#include <random>

#include "platform/codec.h"
#include "store/checks.h"
#include "store/config.h"
#include "store/confirm.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace store;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

class Checks : public ::testing::Test {
protected:
    TempRoot root{false};
    RecordingMessages msgs;

    // Runs a check and gives its result flag and message (empty when none).
    template <class F>
    std::pair<int, std::string> run(F check, const std::string& code) {
        msgs.clear();
        shared().resultFlag = 7;
        check(code);
        EXPECT_LE(msgs.shown.size(), 1u);
        return {shared().resultFlag, msgs.shown.empty() ? std::string() : msgs.shown[0].text};
    }
};

TEST_F(Checks, FiscalCode) {
    struct Case {
        std::string code;
        int flag;
        std::string message;
    } cases[] = {
        {"XXXYYY00A01Z000S", 0, ""},
        {"XXXYYY00A01Z000T", 1, "Codice errato: il cin e'   S"},
        {"RSSMRA80A01H501U", 0, ""},
        {"12345678903", 0, ""},  // a company's code is not checked
        {"", 0, ""},
        {"0" + blanks(15), 0, ""},
        {blanks(16), 0, ""},
        {"RSSMRA80A01H501" + blanks(1), 1, "Codice FORMALMENTE errato"},
        {"RSSMRA80A01H50 U", 1, "Codice FORMALMENTE errato"},
        {"rssmra80a01h501u", 1, std::string("Codice errato: il cin e'   ") + fiscalCheckChar("rssmra80a01h501u")},
        {"RSSMRA80A01H501UX", 0, ""},  // 17 characters: not checked
        // The shape after the check character: letters, digits or their
        // omocodic letters, the month letter, the day.
        {"RSSMRALMAMNHRLMV", 0, ""},
        {"BNCLCU80A41H501U", 0, ""},
        {"BNCLCU80A71H501X", 0, ""},
        {"BNCLCU80Z01H501M", 1, "Codice FORMALMENTE errato"},
        {"12CLCU80A01H501F", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80A01H5A1Q", 1, "Codice FORMALMENTE errato"},
        {"BNCLCULMAMNHLANE", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80A32H501Y", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80A72H501C", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80A00H501R", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80A40H501V", 1, "Codice FORMALMENTE errato"},
        {"000000000000000I", 1, "Codice FORMALMENTE errato"},
        {"BNCLCU80Z01H501X", 1, "Codice errato: il cin e'   M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto [flag, text] = run(checkFiscalCode, c.code);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(text, c.message);
    }
    EXPECT_EQ(msgs.shown.empty() ? "tresko" : msgs.shown[0].title, "tresko");
}

// The shape of a person's code over every letter: at place 9 the twelve
// month letters, at each place of digits the ten omocodic letters, each
// made into a code with its check character; every other letter is a fault
// at its place. At place 10 a letter past 7 makes a day past 71.
TEST_F(Checks, EveryMonthLetterAndEveryOmocodicLetterMakeACode) {
    const std::string months = "ABCDEHLMPRST", omocodic = "LMNPQRSTUV";
    const std::string base = "RSSMRA80A11H501";  // day 11: either digit of it may be any
    int codes = 0;
    for (const int place : {7, 8, 9, 10, 11, 13, 14, 15}) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            std::string code = base;
            code[static_cast<size_t>(place - 1)] = letter;
            code += fiscalCheckChar(code);
            SCOPED_TRACE(code);
            const size_t digit = omocodic.find(letter);
            const bool right = place == 9    ? months.find(letter) != std::string::npos
                               : place == 10 ? digit != std::string::npos && digit <= 7
                                             : digit != std::string::npos;
            const auto fault = personCodeShapeFault(code);
            EXPECT_EQ(fault.has_value(), !right);
            if (fault) {
                EXPECT_EQ(fault->first, place);
            }
            EXPECT_EQ(run(checkFiscalCode, code).first, right ? 0 : 1);
            codes += right;
        }
    }
    EXPECT_EQ(codes, 12 + 10 * 6 + 8);
}

// The first place at fault is named: a day out of range before a wrong
// character after it.
TEST_F(Checks, AShapeFaultNamesTheFirstPlaceAtFault) {
    const struct {
        const char* code;
        int first, last;
    } cases[] = {
        {"BNCLCU80A32H5A1X", 10, 11},  // the day, then place 14
        {"BNCLCU80A72H5012", 10, 11},  // the day, then place 16
        {"BNCLCU80A3AH501X", 11, 11},  // place 11 itself
        {"BNCLCU80Z32H501X", 9, 9},    // the month before the day
        {"BNCLCU80A01H5A1X", 14, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto fault = personCodeShapeFault(c.code);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->first, c.first);
        EXPECT_EQ(fault->last, c.last);
    }
}

TEST_F(Checks, VatNumber) {
    struct Case {
        std::string code;
        int flag;
        std::string message;
    } cases[] = {
        {"12345678903", 0, ""},
        {"12345678904", 1, "Codice errato: il cin e'    3"},
        {"0" + blanks(10), 0, ""},
        {"", 0, ""},
        {"0", 1, "Codice FORMALMENTE errato"},
        {"12345", 1, "Codice FORMALMENTE errato"},
        {"12345678903" + blanks(5), 0, ""},
        {"1234567890 ", 1, "Codice FORMALMENTE errato"},
        {"00000000000", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto [flag, text] = run(checkVatNumber, c.code);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(text, c.message);
    }
}

TEST_F(Checks, ElevenDigitCheckDigitMatchesTheVatCheck) {
    for (const char* code : {"12345678903", "00743110157", "80012345678", "00000000000"}) {
        SCOPED_TRACE(code);
        const bool right = vatCheckDigit(code) == code[10];
        auto [flag, text] = run(checkVatNumber, code);
        EXPECT_EQ(right, flag == 0) << text;
    }
    EXPECT_EQ(vatCheckDigit("1234567890"), '3');
    EXPECT_EQ(vatCheckDigit(""), '0');  // short texts count their missing digits as 0
}

TEST_F(Checks, RealDays) {
    // clang-format off
    struct Case {
        const char* date;
        bool real, blank;
    } cases[] = {
        {"29022024", true,  false}, {"29022023", false, false}, {"31041980", false, false},
        {"30041980", true,  false}, {"31121999", true,  false}, {"01011980", true,  false},
        {"29021900", false, false}, {"29022000", true,  false}, {"00001980", false, false},
        {"00000000", false, true},  {"99999999", false, false}, {"01130980", false, false},
        {"01010980", false, false}, {"0101198",  false, false}, {"010119800", false, false},
        {"01/01/80", false, false}, {"        ", false, true},  {"",         false, true},
        {"0000000",  false, false}, {" 00000000 ", false, true}, {"1 011980", false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(isRealDay(c.date), c.real);
        EXPECT_EQ(isBlankDate(c.date), c.blank);
    }
}

// A box that tests the flag before any check or picker ran reads valid and
// chosen: the program's start leaves it so, even when the drive file cannot
// be read; the first wrong code then sets it.
TEST_F(Checks, BeforeAnyCheckTheFlagReadsValid) {
    resetShared();
    startUp();
    EXPECT_FALSE(msgs.shown.empty());  // this root has no drive file
    EXPECT_EQ(shared().resultFlag, 0);
    checkFiscalCode("XXXYYY00A01Z000T");
    EXPECT_EQ(shared().resultFlag, 1);
}

TEST_F(Checks, AnyBytesNeverCrashAndGiveALetter) {
    std::mt19937 rng(12345);
    for (int i = 0; i < 2000; ++i) {
        std::string code(16, ' ');
        for (char& c : code) c = static_cast<char>(rng() & 0xFF);
        const char expected = fiscalCheckChar(code);
        EXPECT_TRUE(expected >= 'A' && expected <= 'Z');
        checkFiscalCode(code);
        checkVatNumber(code);
        EXPECT_TRUE(shared().resultFlag == 0 || shared().resultFlag == 1);
    }
}

TEST_F(Checks, Rounding) {
    // clang-format off
    struct Case {
        double in, out;
    } cases[] = {{12.3456, 12.35}, {2.675, 2.67}, {0.015, 0.01}, {0.016, 0.02}, {1.9999, 2},
                 {100, 100},       {0.0054, 0},   {-0.0054, -0.01}, {1234567.125, 1234567.12},
                 // Only the first step of the rule decides: with 0.5 there it would be 12.35.
                 {12.3455, 12.34}};
    // clang-format on
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundAmount(c.in), c.out) << c.in;
}

TEST_F(Checks, ConfirmBoxes) {
    msgs.answer({true, false});
    EXPECT_TRUE(confirmModify());
    EXPECT_FALSE(confirmDelete());
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, "Conferma ");
    EXPECT_EQ(msgs.shown[0].title, "Modifica dei dati");
    EXPECT_EQ(msgs.shown[1].text, "Conferma ");
    EXPECT_EQ(msgs.shown[1].title, "Cancella dati");
    EXPECT_EQ(msgs.shown[1].kind, testing_support::Shown::Question);
}

TEST_F(Checks, NumericValueOfTexts) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12 50", 1250}, {"12,50", 12}, {"1.234,56", 1.234}, {" -5", -5}, {"", 0},
                 {"abc", 0},      {"50  ", 50},  {"1.5E2", 150},      {"3e", 3},   {"+7.", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(val(c.text), c.value);
    }
    EXPECT_EQ(intVal("99999999999"), 2147483647LL);
    EXPECT_EQ(str(76), " 76");
    EXPECT_EQ(upper("\xe0"
                    "b"
                    "\xe7\xff"),
              "\xc0"
              "B"
              "\xc7\x9f");
}

TEST(UpperCase, EveryByteOfWindows1252) {
    // The capital that Unicode gives each character, where Windows-1252 has
    // it; every other byte stays.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string up = upper(all);
    ASSERT_EQ(up.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        const QChar c = platform::decode(all.substr(static_cast<size_t>(b), 1)).at(0);
        const QChar capital = c.toUpper();
        const std::string encoded = platform::encode(QString(capital));
        const char want = capital != c && encoded != "?" ? encoded[0] : static_cast<char>(b);
        EXPECT_EQ(up[static_cast<size_t>(b)], want) << "byte 0x" << std::hex << b;
    }
    // The letters without a capital of their own in the code page stay.
    EXPECT_EQ(upper("\xf7\xdf\xb5\x83"), "\xf7\xdf\xb5\x83");                  // ÷ ß µ ƒ
    EXPECT_EQ(upper("\xff\x9a\x9c\x9e\xe0\xfe"), "\x9f\x8a\x8c\x8e\xc0\xde");  // ÿ š œ ž à þ
}

}  // namespace

namespace {

TEST(Text, ShortestDecimalOfANumber) {
    // clang-format off
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},          {-0.0, "0"},        {1500, "1500"},      {1234.5, "1234.5"},
                 {.3, ".3"},        {-.25, "-.25"},      {-50.01, "-50.01"}, {0.1 + 0.2, ".3"},
                 {1e15, "1E+15"},   {999999999999999, "999999999999999"},    {0.0001, ".0001"},
                 {0.00001, "1E-05"}, {5.55111512312578e-17, "5.55111512312578E-17"}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortestDecimal(c.value), c.text);
    }
}

}  // namespace
