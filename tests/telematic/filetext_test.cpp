// The file form of a text: every byte of Windows-1252 by one table.
#include <gtest/gtest.h>

#include "store/text.h"
#include "telematic/fixtures.h"
#include "telematic/recordkit.h"
#include "telematic/values.h"

using namespace telematic;
using telematic_fixtures::longTextElements;

namespace {

TEST(FileText, EveryByteOfWindows1252) {
    // Bytes 0x80 to 0xFF, sixteen to a row.
    // clang-format off
    const char* const high[128] = {
        " ",  " ",  " ", "F", " ", " ", " ",  " ", " ",  " ",  "S",  " ", "OE", " ", "Z",  " ",   // 0x80
        " ",  "'",  "'", "'", "'", " ", " ",  " ", " ",  " ",  "S",  " ", "OE", " ", "Z",  "Y",   // 0x90
        " ",  " ",  " ", " ", " ", " ", " ",  " ", " ",  " ",  "A",  " ", " ",  " ", " ",  " ",   // 0xA0
        " ",  " ",  " ", " ", " ", " ", " ",  " ", " ",  " ",  "O",  " ", " ",  " ", " ",  " ",   // 0xB0
        "A'", "A'", "A", "A", "A", "A", "AE", "C", "E'", "E'", "E",  "E", "I'", "I'", "I", "I",   // 0xC0
        "D",  "N",  "O'", "O'", "O", "O", "O", " ", "O", "U'", "U'", "U", "U",  "Y", "TH", "SS",  // 0xD0
        "A'", "A'", "A", "A", "A", "A", "AE", "C", "E'", "E'", "E",  "E", "I'", "I'", "I", "I",   // 0xE0
        "D",  "N",  "O'", "O'", "O", "O", "O", " ", "O", "U'", "U'", "U", "U",  "Y", "TH", "Y",   // 0xF0
    };
    // clang-format on
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string want;
        if (b < 0x20 || b == 0x7F)
            want = " ";
        else if (b < 0x7F)
            want = std::string(1, static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b));
        else
            want = high[b - 0x80];
        EXPECT_EQ(fileTextOf(static_cast<unsigned char>(b)), want);
        EXPECT_EQ(fileText(std::string(1, static_cast<char>(b))), want);
    }
}

// A byte counts as its own file form exactly where the table keeps it.
TEST(FileText, OwnFileFormAsTheTableSaysIt) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(inFileForm(one), fileTextOf(static_cast<unsigned char>(b)) == one) << b;
    }
    EXPECT_TRUE(inFileForm("RSSMRA80A01H501U"));
    EXPECT_FALSE(inFileForm("Rossi"));
}

TEST(FileText, TextsGrowAndFieldsKeepTheirWidth) {
    EXPECT_EQ(fileText("Nicol\xF2 Cant\xF9"), "NICOLO' CANTU'");
    EXPECT_EQ(fileText(std::string("RO\0SSI", 6)), "RO SSI");
    EXPECT_EQ(fileText("l\x92"
                       "acqua \x93"
                       "blu\x94"),
              "L'ACQUA 'BLU'");
    EXPECT_EQ(fileField("M\xCC", 2), "MI");
    EXPECT_EQ(fileField("caff\xE8", 8), "CAFFE'  ");
    // The long texts split the file form: a 16-character slot that grows continues.
    EXPECT_EQ(longTextElements("ABCDEFGHIJKLMNO\xC8"), (std::vector<std::string>{"ABCDEFGHIJKLMNOE", "+'"}));
    EXPECT_EQ(longTextElements("  info@caff\xE8.it  "), std::vector<std::string>{"INFO@CAFFE'.IT"});
}

// Texts that put one byte everywhere a loop can meet it: alone, at each
// place of a full slot, between blanks, repeated, beside a byte that grows.
std::vector<std::string> textsOfByte(unsigned char byte) {
    const std::string b(1, static_cast<char>(byte));
    // clang-format off
    std::vector<std::string> texts = {b, "  " + b + "  ", std::string(16, static_cast<char>(byte)),
                                      store::blanks(15) + b, b + store::blanks(15), "\xC8" + b, b + "\xC8",
                                      b + "x" + b, std::string(8, static_cast<char>(byte)) + "\xE0\xE0",
                                      std::string(16, 'A') + b};
    // clang-format on
    for (size_t at = 0; at < 16; ++at) {
        texts.push_back(std::string(at, 'A') + b + std::string(15 - at, 'a'));
        texts.push_back(std::string(at, 'A') + b + std::string(15 - at, 'A'));
        texts.push_back(std::string(at, ' ') + b + std::string(at % 3, ' '));
    }
    return texts;
}

// What a pair append leaves in a record: the value, "absent" or "refused".
std::string appended(void (RecordKit::*append)(std::string_view, std::string_view), std::string_view value) {
    StringSink sink;
    RecordKit kit(sink);
    kit.beginRecord("G");
    try {
        (kit.*append)("DB001001", value);
    } catch (const RefusedValue&) {
        return "refused";
    }
    kit.endRecord();
    return telematic_fixtures::valueOf({sink.text}, "DB001001");
}

// Each loop that makes a text's file form (of a field, of a pair, of a text
// value without its leading blanks, of a trimmed text), and the test of a
// text that needs none, give what the file form made byte by byte gives.
TEST(FileText, EveryLoopOfEveryByteAsThePlainFileForm) {
    for (int b = 0; b < 256; ++b) {
        for (const std::string& text : textsOfByte(static_cast<unsigned char>(b))) {
            SCOPED_TRACE(testing::Message() << "byte " << b << ", text '" << text << "'");
            const std::string form = fileText(text);
            ASSERT_EQ(inFileForm(text), form == text);
            for (const int width : {0, 1, 2, 3, 8, 15, 16, 17, 33})
                ASSERT_EQ(fileField(text, width), store::fit(form, width)) << width;
            std::string built;
            ASSERT_EQ(trimmedFileText(text, built), store::trim(form));

            // A value goes as its file form cut to its width, unless blank.
            const std::string value = form.substr(0, text.size());
            const std::string pairValue = text.size() > 16        ? "refused"
                                          : store::isBlank(value) ? "absent"
                                                                  : store::pad(value, 16);
            ASSERT_EQ(appended(&RecordKit::appendPair, text), pairValue);
            // A text without its leading blanks, unless nothing is left; one
            // beginning with "+", the mark of a continuation, is refused.
            const std::string textValue = store::trimLeft(form).substr(0, text.size());
            ASSERT_EQ(appended(&RecordKit::appendText, text), text.size() > 16 || textValue[0] == '+' ? "refused"
                                                              : textValue.empty()                     ? "absent"
                                                                                  : store::pad(textValue, 16));
        }
    }
}

}  // namespace
