// What the saves of the four registry pages write: every box at the record
// positions of its entry, and nothing of what others wrote since the load.
#include <map>

#include "archive/counters.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "archive/selfemployed.h"
#include "pagefixture.h"
#include "shell/chooser.h"
#include "store/channels.h"

using namespace registry_test;

namespace {

TEST_F(RegistryPages, EveryBoxSavesAtTheRecordPositionsOfItsEntry) {
    createSet();
    // Positions from 1; width 0: the box only shows, its save writes nothing.
    // clang-format off
    struct Case {
        const char* page;
        int box, pos, width;
        char stored;  // what "x" typed into the box is stored as (codes and sex in capitals)
    } cases[] = {
        {"anagrafica1", 1, 2, 16, 'X'},     {"anagrafica1", 2, 18, 24, 'x'},    {"anagrafica1", 3, 42, 24, 'x'},
        {"anagrafica1", 4, 66, 1, 'X'},     {"anagrafica1", 5, 67, 8, 'x'},     {"anagrafica1", 6, 75, 24, 'x'},
        {"anagrafica1", 7, 99, 2, 'X'},     {"anagrafica1", 8, 513, 3, 'x'},    {"anagrafica1", 9, 510, 3, 'x'},
        {"anagrafica1", 10, 0, 0, 'x'},     {"anagrafica1", 11, 0, 0, 'x'},     {"anagrafica1", 12, 1786, 4, 'x'},
        {"anagrafica1", 13, 1826, 8, 'x'},  {"anagrafica1", 14, 101, 2, 'x'},   {"anagrafica1", 15, 103, 2, 'x'},
        {"anagrafica1", 16, 105, 1, 'x'},   {"anagrafica1", 17, 106, 24, 'x'},  {"anagrafica1", 18, 136, 24, 'x'},
        {"anagrafica1", 19, 130, 2, 'X'},   {"anagrafica1", 20, 132, 4, 'X'},   {"anagrafica1", 21, 160, 2, 'X'},
        {"anagrafica1", 22, 162, 4, 'X'},
        {"anagrafica2", 17, 166, 16, 'X'},  {"anagrafica2", 18, 182, 24, 'X'},  {"anagrafica2", 19, 206, 24, 'X'},
        {"anagrafica2", 20, 230, 1, 'X'},   {"anagrafica2", 21, 231, 3, 'X'},
        {"anagrafica3", 20, 230, 1, 'x'},   {"anagrafica3", 1, 2, 16, 'x'},     {"anagrafica3", 2, 18, 24, 'x'},
        {"anagrafica3", 3, 42, 24, 'x'},    {"anagrafica3", 4, 66, 1, 'X'},     {"anagrafica3", 5, 67, 8, 'x'},
        {"anagrafica3", 6, 75, 24, 'x'},    {"anagrafica3", 7, 99, 2, 'X'},     {"anagrafica3", 27, 294, 4, 'x'},
        {"anagrafica3", 11, 106, 24, 'x'},  {"anagrafica3", 12, 130, 2, 'X'},   {"anagrafica3", 13, 132, 4, 'X'},
        {"anagrafica3", 14, 136, 24, 'x'},  {"anagrafica3", 15, 160, 2, 'X'},   {"anagrafica3", 16, 162, 4, 'X'},
        {"anagrafica4", 17, 166, 16, 'X'},  {"anagrafica4", 18, 182, 24, 'X'},  {"anagrafica4", 19, 206, 24, 'X'},
        {"anagrafica4", 21, 231, 3, 'X'},
    };
    // clang-format on
    std::map<std::string, int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " box " + std::to_string(c.box));
        const bool employee = std::string(c.page) < "anagrafica3";
        const std::string path = employee ? archive::employeeFile("1") : archive::selfEmployedFile("1");
        const std::string stored = "$" + std::string(employee ? 5999 : 799, '1');
        root.write(path, stored);
        s.currentPayeeRecord = 1;
        auto p = open(c.page);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->hasBox(c.box));
        ++covered[c.page];
        p->setText(c.box, "x");
        p->quickSave();
        std::string want = stored;
        if (c.width)
            want.replace(static_cast<size_t>(c.pos - 1), static_cast<size_t>(c.width),
                         std::string(1, c.stored) + store::blanks(c.width - 1));
        EXPECT_EQ(employee ? this->employee(1) : selfEmployed(1), want);
        EXPECT_TRUE(msgs.shown.empty());
    }
    // Every box of every page has its case.
    for (const char* page : {"anagrafica1", "anagrafica2", "anagrafica3", "anagrafica4"}) {
        s.currentPayeeRecord = 1;
        EXPECT_EQ(covered[page], static_cast<int>(open(page)->indices().size())) << page;
    }
}

// The first self-employed page takes no more characters than a field holds,
// as the employee page: what the user sees is what the save stores (a date
// takes ten, for its separators).
TEST_F(RegistryPages, NoBoxTakesMoreThanItsFieldHoldsAndTheSaveKeepsWhatIsSeen) {
    createSet();
    // clang-format off
    const struct {
        const char* page;
        int box, typed, kept;
    } cases[] = {
        {"anagrafica3", 2, 31, 24}, {"anagrafica3", 1, 20, 16}, {"anagrafica3", 6, 30, 24}, {"anagrafica3", 27, 9, 4},
        {"anagrafica3", 14, 30, 24}, {"anagrafica3", 5, 12, 10}, {"anagrafica1", 2, 31, 24}, {"anagrafica1", 5, 12, 10},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " box " + std::to_string(c.box));
        s.currentPayeeRecord = 1;
        auto p = open(c.page);
        showActive(*p);
        const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI";
        type(*p, c.box, typed.substr(0, static_cast<size_t>(c.typed)).c_str());
        EXPECT_EQ(text(*p, c.box), typed.substr(0, static_cast<size_t>(c.kept)));
    }
    // A 31-letter firm name: the 24 letters the box shows are the 24 stored.
    s.currentPayeeRecord = 1;
    auto p = open("anagrafica3");
    showActive(*p);
    type(*p, 2, "COSTRUZIONI EDILI MERIDIONALI S");
    msgs.answer({true});
    click(*p, "conferma");
    EXPECT_EQ(text(*p, 2), "COSTRUZIONI EDILI MERIDI");
    EXPECT_EQ(selfEmployed(1).substr(17, 24), "COSTRUZIONI EDILI MERIDI");
}

// Sibling programs write the same files while a page is open: a page writes
// its own entries into the record as it stands when the user saves.
TEST_F(RegistryPages, ASaveKeepsWhatASiblingWroteSinceTheLoad) {
    createSet();
    // clang-format off
    struct Case {
        const char* page;
        int box;
        std::string typed, stored;
        int pos;          // where the typed text is stored, from 1
        int siblingPos;   // where a sibling wrote meanwhile
        std::string sibling;
    } cases[] = {
        // An income amount and the TFR block of an employee.
        {"anagrafica1", 2, "Verdi", store::pad("Verdi", 24), 18, 234, "1234.56"},
        {"anagrafica1", 3, "Anna", store::pad("Anna", 24), 42, 3737, "TFR"},
        {"anagrafica3", 2, "Neri", store::pad("Neri", 24), 18, 298, "99.50"},
        // The surname that page 1 (or a sibling) stored after page 2 opened.
        {"anagrafica4", 19, "via po 2", store::pad("VIA PO 2", 24), 206, 18, "BIANCHI"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const bool employee = std::string(c.page) < "anagrafica3";
        const std::string path = employee ? archive::employeeFile("1") : archive::selfEmployedFile("1");
        const int length = employee ? 6000 : 800;
        root.write(path, "$" + store::blanks(length - 1));
        s.currentPayeeRecord = 1;
        auto p = open(c.page);
        showActive(*p);
        std::string sibling = "$" + store::blanks(length - 1);
        sibling.replace(static_cast<size_t>(c.siblingPos - 1), c.sibling.size(), c.sibling);
        root.write(path, sibling);

        type(*p, c.box, c.typed);
        msgs.answer({true});
        click(*p, "conferma");
        const std::string rec = employee ? this->employee(1) : selfEmployed(1);
        EXPECT_EQ(rec.substr(static_cast<size_t>(c.siblingPos - 1), c.sibling.size()), c.sibling);
        EXPECT_EQ(rec.substr(static_cast<size_t>(c.pos - 1), c.stored.size()), c.stored);
    }
}

}  // namespace

namespace {

// While a page is open on its file, the menus, the chooser and the other
// windows read the company file: on a channel of their own.
TEST_F(RegistryPages, APagesOpenFileSurvivesTheReadsOfTheOtherWindows) {
    createSet();
    auto p = open("anagrafica1");
    showActive(*p);
    EXPECT_EQ(shell::listArchiveSets(), 1);  // the chooser reads every set's company file
    EXPECT_FALSE(shell::chooseCuCode(std::nullopt));
    EXPECT_TRUE(archive::readCompanyRecord("1", 1));
    EXPECT_TRUE(archive::readCounters("1"));
    EXPECT_TRUE(archive::writeCurrentCodeFile());
    archive::readCurrentCodeFile();
    store::readDataDrive();
    EXPECT_TRUE(store::isOpen(store::channel::kPageFile));
    EXPECT_EQ(s.pathTable[store::channel::kPageFile], archive::employeeFile("1", archive::Spelling::Pages));
    type(*p, 2, "Rossi");
    QTest::keyClick(box(*p, 2), Qt::Key_F9);
    EXPECT_EQ(employee(1).substr(17, 24), store::pad("Rossi", 24));
    EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
