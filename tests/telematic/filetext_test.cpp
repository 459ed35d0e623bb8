// The file form of a text: every byte of Windows-1252 by one table.
#include <gtest/gtest.h>

#include "telematic/fixtures.h"
#include "telematic/values.h"

using namespace telematic;
using telematic_fixtures::longTextElements;

namespace {

TEST(FileText, EveryByteOfWindows1252) {
    // Bytes 0x80 to 0xFF, sixteen to a row.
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
    EXPECT_EQ(fileText("l\x92" "acqua \x93" "blu\x94"), "L'ACQUA 'BLU'");
    EXPECT_EQ(fileField("M\xCC", 2), "MI");
    EXPECT_EQ(fileField("caff\xE8", 8), "CAFFE'  ");
    // The long texts split the file form: a 16-character slot that grows continues.
    EXPECT_EQ(longTextElements("ABCDEFGHIJKLMNO\xC8"), (std::vector<std::string>{"ABCDEFGHIJKLMNOE", "+'"}));
    EXPECT_EQ(longTextElements("  info@caff\xE8.it  "), std::vector<std::string>{"INFO@CAFFE'.IT"});
}

}  // namespace
