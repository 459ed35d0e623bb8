// The save of a payee page as logic, without a window: the record read again
// into the tables the page names, its boxes put in by their rows, the record
// rebuilt and written, and how a save that cannot be made ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive/employee.h"
#include "archive/files.h"
#include "archive/selfemployed.h"
#include "shell/pagemodel.h"
#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "support/processes.h"

namespace {

using testing_support::RecordingMessages;
using testing_support::TempRoot;

const std::string kCode = "3";

// A page's own pair of tables, apart from the shared ones.
struct OwnTables {
    std::unique_ptr<store::FieldTable> first = std::make_unique<store::FieldTable>();
    std::unique_ptr<store::FieldTable> second = std::make_unique<store::FieldTable>();
    shell::PageTables of(const shell::RecordFile& file) const { return {*first, *second, *first, file.width}; }
};

// `text` at the field's place of `record`, at its width; and what is there.
void put(std::string& record, const store::Field& f, const std::string& text) {
    record.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::pad(text, f.width));
}
std::string at(const std::string& record, const store::Field& f) {
    return record.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}

class PayeeSave : public ::testing::Test {
protected:
    TempRoot root;
    RecordingMessages msgs;
    OwnTables own;

    // Employees 1 and 2 in use; employee 2 ROSSI MARIO, with an amount of
    // the second table and a byte past the layout.
    std::string employees() const {
        std::string rossi = "$" + std::string(archive::kEmployeeLength - 1, ' ');
        put(rossi, archive::employeeField(1), "RSSMRA80A01H501U");
        put(rossi, archive::employeeField(2), "ROSSI");
        put(rossi, archive::employeeField(3), "MARIO");
        put(rossi, archive::employeeSecondField(1), "100");
        rossi[5600] = 'Z';
        return "$" + std::string(archive::kEmployeeLength - 1, 'a') + rossi;
    }
    std::string record(const std::string& winPath, int n, int length) const {
        return root.read(winPath).substr(static_cast<size_t>((n - 1) * length), static_cast<size_t>(length));
    }
    std::string employee(int n) const { return record(archive::employeeFile(kCode), n, archive::kEmployeeLength); }
};

// The record read again, not the one loaded: what another instance wrote
// since stays. The boxes go in by their rules at the layout's widths, a box
// that only shows its entry puts nothing, the page's own entries follow, and
// no value passes through the shared field tables.
TEST_F(PayeeSave, TheRecordReadAgainTakesTheBoxesByTheirRulesAndThePagesOwnEntries) {
    root.write(archive::employeeFile(kCode), employees());
    const shell::RecordFile file = shell::employeeRecords();
    ASSERT_TRUE(file.open(store::channel::kPageFile, kCode));
    const shell::PageTables tables = own.of(file);
    ASSERT_TRUE(shell::loadRecord(file, 2, tables));
    EXPECT_EQ(store::trim((*own.first)[2]), "ROSSI");

    // Another instance's save meanwhile.
    std::string meanwhile = employee(2);
    put(meanwhile, archive::employeeField(5), "01011980");
    root.write(archive::employeeFile(kCode), employee(1) + meanwhile);

    // clang-format off
    const shell::BoxRows rows = {
        {.index = 1, .field = 2, .width = 24, .save = shell::SaveRule::Upper},
        {.index = 2, .field = shell::second(1), .width = 12},
        {.index = 3, .field = 1, .width = 16, .save = shell::SaveRule::Shown},
    };
    // clang-format on
    const std::vector<std::string> tx = {"", "  verdi ", "250", "XXXXXXXXXXXXXXXX"};
    const shell::SaveEnd end = shell::rewriteRecord(file, 2, rows, tx, tables, [](const shell::PageTables& t) {
        t.first[3] = "GIUSEPPE";
        // What a page adds may scan a table of its own: the save writes where it read.
        store::shared().currentChannel = store::channel::kComuni;
        store::shared().recordNumber = 77;
    });
    EXPECT_EQ(end, shell::SaveEnd::Written);
    EXPECT_TRUE(msgs.shown.empty());

    const std::string saved = employee(2);
    EXPECT_EQ(at(saved, archive::employeeField(2)), store::pad("VERDI", 24));
    EXPECT_EQ(at(saved, archive::employeeSecondField(1)), store::pad("250", 12));
    EXPECT_EQ(at(saved, archive::employeeField(1)), "RSSMRA80A01H501U");
    EXPECT_EQ(at(saved, archive::employeeField(3)), store::pad("GIUSEPPE", 24));
    EXPECT_EQ(at(saved, archive::employeeField(5)), "01011980");
    EXPECT_EQ(saved[5600], 'Z');  // past the layout: as the file holds it
    EXPECT_EQ(employee(1), "$" + std::string(archive::kEmployeeLength - 1, 'a'));
    EXPECT_EQ(store::shared().currentChannel, store::channel::kPageFile);
    EXPECT_EQ(store::shared().recordNumber, 2);
    EXPECT_TRUE(store::isBlank(store::shared().fieldTable[2]));
    EXPECT_TRUE(store::isBlank(store::shared().secondFieldTable[1]));
}

// The foreign residence page writes the employee record up to the extras
// block; the modules and bonus blocks after it stay as stored, whatever the
// tables hold. The self-employed record is written to its layout's end, its
// filler kept.
TEST_F(PayeeSave, EachFileWritesItsRecordToWhereItsLayoutEnds) {
    root.write(archive::employeeFile(kCode), employees());
    const shell::RecordFile upToExtras = shell::employeeRecords(archive::kEmployeeExtrasEnd);
    ASSERT_TRUE(upToExtras.open(store::channel::kPageFile, kCode));
    const std::string before = employee(2);
    const shell::BoxRows rows = {{.index = 0, .field = shell::second(1), .width = 12}};
    EXPECT_EQ(shell::rewriteRecord(upToExtras, 2, rows, std::vector<std::string>{"7"}, own.of(upToExtras),
                                   [](const shell::PageTables& t) { t.second[110] = "BONUS"; }),
              shell::SaveEnd::Written);
    const std::string saved = employee(2);
    EXPECT_EQ(at(saved, archive::employeeSecondField(1)), store::pad("7", 12));
    EXPECT_EQ(saved.substr(5265), before.substr(5265));

    std::string payee = "$" + std::string(archive::kSelfEmployedLength - 1, 'f');
    put(payee, archive::selfEmployedField(2), "bianchi");
    root.write(archive::selfEmployedFile(kCode), payee);
    const shell::RecordFile selfEmployed = shell::selfEmployedRecords();
    ASSERT_TRUE(selfEmployed.open(store::channel::kPageFile, kCode));
    const shell::BoxRows name = {{.index = 0, .field = 3, .save = shell::SaveRule::Trim}};
    EXPECT_EQ(shell::rewriteRecord(selfEmployed, 1, name, std::vector<std::string>{" LUCA "}, own.of(selfEmployed)),
              shell::SaveEnd::Written);
    const std::string written = record(archive::selfEmployedFile(kCode), 1, archive::kSelfEmployedLength);
    EXPECT_EQ(at(written, archive::selfEmployedField(3)), store::pad("LUCA", archive::selfEmployedField(3).width));
    // The cut's upper case is what the record keeps.
    EXPECT_EQ(store::trim(at(written, archive::selfEmployedField(2))), "BIANCHI");
    EXPECT_EQ(written.substr(archive::kSelfEmployedLayoutEnd),
              std::string(archive::kSelfEmployedLength - archive::kSelfEmployedLayoutEnd, 'f'));
}

// A save that cannot read the record writes nothing; one whose write fails
// leaves the record as it was. The store has told each; the save says how it
// ended.
TEST_F(PayeeSave, AReadOrWriteThatFailsEndsTheSaveAndLeavesTheFile) {
    root.write(archive::employeeFile(kCode), employees());
    const std::string file = root.read(archive::employeeFile(kCode));
    const shell::RecordFile employeesFile = shell::employeeRecords();
    const shell::BoxRows rows = {{.index = 0, .field = 2, .width = 24}};
    const std::vector<std::string> tx = {"VERDI"};

    store::closeChannel(store::channel::kPageFile);
    EXPECT_EQ(shell::rewriteRecord(employeesFile, 2, rows, tx, own.of(employeesFile)), shell::SaveEnd::NotRead);
    EXPECT_FALSE(msgs.shown.empty());
    EXPECT_FALSE(shell::loadRecord(employeesFile, 2, own.of(employeesFile)));
    EXPECT_TRUE(store::isBlank((*own.first)[2]));
    EXPECT_EQ(root.read(archive::employeeFile(kCode)), file);

    msgs.clear();
    ASSERT_TRUE(
        store::openChannel(store::channel::kPageFile, archive::employeeFile(kCode), archive::kEmployeeLength, true));
    EXPECT_EQ(shell::rewriteRecord(employeesFile, 2, rows, tx, own.of(employeesFile)), shell::SaveEnd::NotWritten);
    EXPECT_FALSE(msgs.shown.empty());
    EXPECT_EQ(root.read(archive::employeeFile(kCode)), file);
}

// Two instances saving different entries of one employee record, each save
// re-reading the record first: every save of both stands.
TEST(PageSave, TwoInstancesSavingOneRecordKeepBothSaves) {
    TempRoot root;
    RecordingMessages msgs;
    const std::string code = "3";
    root.write(archive::employeeFile(code), "$" + std::string(5999, ' '));
    constexpr int kSaves = 300;
    auto instance = [&](int entry) {
        return [&, entry]() -> int {
            if (!archive::openEmployeeFile(store::channel::kPageFile, code)) return 2;
            const shell::RecordFile file = shell::employeeRecords();
            store::SharedState& s = store::shared();
            const shell::PageTables tables{s.fieldTable, s.secondFieldTable, s.fieldTable, file.width};
            int lost = 0;
            for (int k = 1; k <= kSaves; ++k) {
                // The record read again holds this instance's last save.
                if (shell::rewriteRecord(file, 1, {}, {}, tables, [&](const shell::PageTables& t) {
                        std::string& mine = t.first[static_cast<size_t>(entry)];
                        if (store::trim(mine) != (k == 1 ? std::string() : std::to_string(k - 1))) ++lost;
                        mine = std::to_string(k);
                    }) != shell::SaveEnd::Written)
                    return 3;
            }
            return lost ? 4 : 0;
        };
    };
    EXPECT_EQ(testing_support::runInChildren({instance(2), instance(3)}), (std::vector<int>{0, 0}));
    const std::string record = root.read(archive::employeeFile(code));
    for (int entry : {2, 3}) {
        const store::Field& f = archive::employeeField(entry);
        EXPECT_EQ(store::trim(record.substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width))),
                  std::to_string(kSaves))
            << entry;
    }
}

// A payee taken out of use: its record blanks, the others as they were.
TEST_F(PayeeSave, AnErasedRecordIsBlanksAndTheOthersStay) {
    root.write(archive::employeeFile(kCode), employees());
    const shell::RecordFile file = shell::employeeRecords();
    ASSERT_TRUE(file.open(store::channel::kPageFile, kCode));
    EXPECT_TRUE(shell::eraseRecord(file, 1));
    EXPECT_EQ(employee(1), std::string(archive::kEmployeeLength, ' '));
    EXPECT_EQ(store::trim(at(employee(2), archive::employeeField(2))), "ROSSI");
}

}  // namespace
