/*
 * Checks the self-employed record: its field positions, its cut into the shared field table, and
 * reading, saving and erasing it in a file. The file functions work through shared state, so a
 * test first opens the file and sets the record number; a read then fills s.fieldTable, and a save
 * builds the record from that same table. A record takes 800 bytes, but its fields end at 584, and
 * a save must leave the bytes after that alone.
 */
#include <gtest/gtest.h>

#include "archive/employee.h"
#include "archive/selfemployed.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"

using namespace archive;
using testing_support::RecordingMessages;
using testing_support::TempRoot;

namespace {

// The tests write their data here before openAt, which opens the same file through the set name
// "12".
const std::string kFile = "c:\\vonk\\vk770\\2024\\dati\\ACU12.024";

// Every position differs from its neighbours; no lower-case letters, so the
// cut's upper case leaves it as it is.
std::string patternRecord() {
    // The "#" stays in the bytes after the last field, where a save that writes too far would
    // show.
    std::string rec(kSelfEmployedLength, '#');
    rec[0] = '$';
    // Steps of 7 modulo 60 repeat only after 60 positions, and the codes stay between 33 and 92,
    // below the lower-case letters. Position 2 gives 33 + 14 = 47.
    for (int p = 2; p <= kSelfEmployedLayoutEnd; ++p)
        rec[static_cast<size_t>(p - 1)] = static_cast<char>(33 + (p * 7) % 60);
    return rec;
}

class SelfEmployedRecord : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    store::SharedState& s = store::shared();

    void openAt(int n) {
        ASSERT_TRUE(openSelfEmployedFile(1, "12"));
        s.recordNumber = n;
    }
};

TEST_F(SelfEmployedRecord, FieldsSitAtTheirPositions) {
    // The registry fields lie where the employee record has them.
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(selfEmployedField(n).pos, employeeField(n).pos);
        EXPECT_EQ(selfEmployedField(n).width, employeeField(n).width);
    }
    // clang-format off
    struct Case {
        int field, pos, width;
    } cases[] = {{22, 234, 12}, {26, 282, 12}, {27, 294, 4},  {28, 298, 12}, {37, 406, 12},
                 {38, 418, 12}, {40, 442, 11}, {41, 453, 24}, {42, 477, 10}, {43, 487, 4},
                 {46, 515, 1},  {49, 540, 12}, {52, 576, 2},  {53, 578, 4},  {54, 582, 1},
                 {55, 583, 2}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Slot and field number are the same, so s.fieldTable[27] holds field 27.
        EXPECT_EQ(selfEmployedField(c.field).slot, c.field);
        EXPECT_EQ(selfEmployedField(c.field).pos, c.pos);
        EXPECT_EQ(selfEmployedField(c.field).width, c.width);
    }
    // Field 55 is the last one, ending at position 584; a number past it throws.
    EXPECT_THROW(selfEmployedField(56), std::out_of_range);
}

TEST_F(SelfEmployedRecord, SaveGivesTheStoredRecordBackAndWrites584) {
    const std::string rec = patternRecord();
    // The record lies between two others of different filler, so a write at the wrong offset
    // changes a neighbour.
    root.write(kFile, std::string(kSelfEmployedLength, 'x') + rec + std::string(kSelfEmployedLength, 'y'));
    openAt(2);
    ASSERT_TRUE(readSelfEmployedRecord());
    EXPECT_EQ(s.fieldTable[27], rec.substr(293, 4));
    EXPECT_EQ(buildSelfEmployedRecord().size(), static_cast<size_t>(kSelfEmployedLayoutEnd));

    const std::string before = root.read(kFile);
    ASSERT_TRUE(writeSelfEmployedRecord());
    // Saving an unchanged record must reproduce it byte for byte, which also shows that the fields
    // leave no gap up to 584.
    EXPECT_EQ(root.read(kFile), before);

    s.fieldTable[2] = "BIANCHI";
    ASSERT_TRUE(writeSelfEmployedRecord());
    const std::string after = root.read(kFile);
    // Record 2 starts at offset 800, and field 2 at position 18 within it, hence 17 more.
    EXPECT_EQ(after.substr(800 + 17, 24), store::pad("BIANCHI", 24));
    EXPECT_EQ(after.substr(800 + 584, 216), std::string(216, '#'));
    EXPECT_EQ(after.substr(1600), std::string(800, 'y'));
}

TEST_F(SelfEmployedRecord, CutUpperCasesAndBlanksNulOnlyFields) {
    std::string rec = "$" + std::string(kSelfEmployedLength - 1, ' ');
    auto put = [&](int n, const std::string& text) {
        const store::Field& f = selfEmployedField(n);
        // Padding to the field's width keeps the record's length, so later fields do not shift.
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::pad(text, f.width));
    };
    put(2, "rossi");
    put(3, std::string(24, '\0'));
    // The length of 7 is given because a plain C string would end at the first NUL.
    put(6, std::string("\0\0forl\xEC", 7));  // NULs beside letters stay
    put(27, std::string(4, '\0'));
    put(41, "societ\xE0 srl");
    cutSelfEmployedRecord(rec);
    EXPECT_EQ(s.fieldTable[2], store::pad("ROSSI", 24));
    EXPECT_EQ(s.fieldTable[3], std::string(24, ' '));
    EXPECT_EQ(s.fieldTable[6], store::pad(std::string("\0\0FORL\xCC", 7), 24));
    EXPECT_EQ(s.fieldTable[27], "    ");
    // Accented letters are single bytes and are raised too: E0 becomes C0.
    EXPECT_EQ(s.fieldTable[41], store::pad("SOCIET\xC0 SRL", 24));
}

TEST_F(SelfEmployedRecord, EmptyOrShortRecordsReadAsBlanks) {
    auto expectBlankDefaults = [&] {
        for (const store::Field& f : selfEmployedLayout())
            EXPECT_EQ(s.fieldTable[static_cast<size_t>(f.slot)], std::string(static_cast<size_t>(f.width), ' '))
                << f.slot;
    };
    // Without the active mark the stored text is not shown.
    std::string inactive = patternRecord();
    inactive[0] = ' ';
    cutSelfEmployedRecord(inactive);
    expectBlankDefaults();
    // A record of NUL bytes has no active mark either, so it reads as blanks throughout.
    cutSelfEmployedRecord(std::string(kSelfEmployedLength, '\0'));
    expectBlankDefaults();

    // The file ends inside the record.
    root.write(kFile, "$RSSMRA80A01H501Urossi");
    openAt(1);
    ASSERT_TRUE(readSelfEmployedRecord());
    EXPECT_EQ(s.fieldTable[1], "RSSMRA80A01H501U");
    // The file breaks off after "rossi"; the missing part of the field and the fields after it
    // read as blanks.
    EXPECT_EQ(s.fieldTable[2], store::pad("ROSSI", 24));
    EXPECT_EQ(s.fieldTable[55], "  ");
    s.recordNumber = 4;  // beyond the end
    // Reading past the end succeeds, and it must clear the table rather than leave the values of
    // record 1.
    ASSERT_TRUE(readSelfEmployedRecord());
    expectBlankDefaults();
}

TEST_F(SelfEmployedRecord, EraseBlanksTheWholeSlot) {
    root.write(kFile, patternRecord() + patternRecord());
    openAt(2);
    ASSERT_TRUE(eraseSelfEmployedRecord());
    const std::string after = root.read(kFile);
    EXPECT_EQ(after.substr(0, kSelfEmployedLength), patternRecord());
    // Unlike a save, which stops at 584, erasing covers all 800 bytes, the "#" tail included.
    EXPECT_EQ(after.substr(kSelfEmployedLength), std::string(kSelfEmployedLength, ' '));
    ASSERT_TRUE(readSelfEmployedRecord());
    EXPECT_EQ(s.fieldTable[1], std::string(16, ' '));
}

}  // namespace
