// What an Italian clerk types by habit, an amount with a decimal comma and a
// date with separators, reaches the archive in the form the sibling programs
// and the telematic file read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/wiring.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "family/familyrows.h"
#include "platform/codec.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "shell/pagemodel.h"
#include "store/state.h"
#include "store/text.h"
#include "support/fakes.h"
#include "telematic/values.h"

namespace {

using shell::BoxKind;

TEST(TypedForms, AmountsWithADecimalCommaAndDatesWithSeparators) {
    // clang-format off
    const struct {
        BoxKind kind;
        const char* typed;
        const char* stored;
    } cases[] = {
        {BoxKind::Amount, "25000,50", "25000.50"},   {BoxKind::Amount, "1.234,56", "1234.56"},
        {BoxKind::Amount, " 5.432,10  ", "5432.10"}, {BoxKind::Amount, "0,5", "0.5"},
        {BoxKind::Amount, ",5", "0.5"},              {BoxKind::Amount, "-1.000,25", "-1000.25"},
        {BoxKind::Amount, "1.234.567,8", "1234567.8"},
        // Without a comma, or not in the Italian form: as typed.
        {BoxKind::Amount, "1234.56", "1234.56"},     {BoxKind::Amount, "1.234", "1.234"},
        {BoxKind::Amount, "1,234.56", "1,234.56"},   {BoxKind::Amount, "1,2,3", "1,2,3"},
        {BoxKind::Amount, "12,5x", "12,5x"},         {BoxKind::Amount, "12,", "12,"},
        {BoxKind::Amount, "C", "C"},                 {BoxKind::Amount, "", ""},
        {BoxKind::Date, "01/01/1980", "01011980"},   {BoxKind::Date, "1/1/1980", "01011980"},
        {BoxKind::Date, "31-12-1980", "31121980"},   {BoxKind::Date, "5.3.2024", "05032024"},
        {BoxKind::Date, "31121980", "31121980"},     {BoxKind::Date, "", ""},
        {BoxKind::Date, "1/1/80", "1/1/80"},         {BoxKind::Date, "001/1/1980", "001/1/1980"},
        {BoxKind::Date, "1/1/1980/", "1/1/1980/"},   {BoxKind::Date, "a/1/1980", "a/1/1980"},
        {BoxKind::Text, "1,5", "1,5"},               {BoxKind::Text, "1/1/1980", "1/1/1980"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shell::storedForm(c.kind, c.typed), c.stored);
    }
}

// A set with employee 1 in use, chosen as the menus choose it.
class TypedOnThePages : public ::testing::Test {
protected:
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;

    void SetUp() override {
        app::registerAllWindows();
        ASSERT_TRUE(shell::createArchiveSet("1", {"3", "50", "50", "100"}).success);
        store::shared().currentCuCode = "1";
        archive::writeCurrentCodeFile();
        root.write(archive::employeeFile("1"), "$" + store::blanks(5999));
        msgs.clear();
    }

    static std::unique_ptr<kit::Page> open(const std::string& name) {
        std::unique_ptr<QDialog> w = kit::makeWindow(name, nullptr);
        auto* page = dynamic_cast<kit::Page*>(w.get());
        if (!page) return nullptr;
        w.release();
        std::unique_ptr<kit::Page> p(page);
        p->show();
        QApplication::setActiveWindow(p.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        return p;
    }
    // Typed into box `i` as a user types: into the box, all of it selected
    // (and erased, for nothing typed).
    static void type(kit::Page& p, int i, const char* typed) {
        QLineEdit* b = p.box(i);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QString::fromLatin1(typed));
    }
    // "Memorizza", with Yes to the question of the pages that ask.
    void save(kit::Page& p) {
        msgs.answer({true});
        auto* b = p.findChild<QToolButton*>(QStringLiteral("conferma"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        msgs.answers.clear();
    }
    // What the page shows of box `i` when it opens again: the stored text.
    static std::string stored(const std::string& page, int i) {
        auto p = open(page);
        return store::trim(p->text(i));
    }
};

int familyPercentageBox(int row) {
    for (int b = 1; b <= family::kFamilyBoxes; ++b)
        if (family::familyBox(b).column == family::Column::Percentage && family::familyBox(b).row == row) return b;
    return 0;
}

// Every kind of amount box: page 1's with the digit filter, the plain
// amount boxes of the other pages, a deduction percentage; left by the keys
// or saved at once.
TEST_F(TypedOnThePages, EveryAmountBoxKindStoresThePointFormThatTheFileSends) {
    enum How { Tab, QuickSave };
    const struct {
        const char* page;
        int box;
        const char* typed;
        How how;
        const char* stored;
        const char* pair;  // the amount pair's value the telematic file sends
    } cases[] = {
        {"datifiscali1", 1, "25000,50", Tab, "25000.50", "        25000,50"},
        {"datifiscali1", 9, "1.234,56", Tab, "1234.56", "         1234,56"},
        {"datifiscali1", 10, "5.432,10", QuickSave, "5432.10", "         5432,10"},
        {"datifiscali2", 2, "1.234,56", Tab, "1234.56", "         1234,56"},
        {"datifiscali2", 7, "1234.56", Tab, "1234.56", "         1234,56"},
        {"datifiscali3", 1, "5.900,00", Tab, "5900.00", "         5900,00"},
        {"datiprev", 4, "12.000,75", Tab, "12000.75", "        12000,75"},
        {"datibonus", 8, "600,50", Tab, "600.50", "          600,50"},
        {"familiari", familyPercentageBox(2), "0,5", Tab, "0.5", "0000000000000,50"},
        {"familiari", familyPercentageBox(3), "33,33", Tab, "33.33", "           33,33"},
        {"familiari", family::kLargeFamilyBox, "100.00", Tab, "100.00", "          100,00"},
        {"quadi", 6, "1.500,25", Tab, "1500.25", "         1500,25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.box) + " " + c.typed);
        auto p = open(c.page);
        ASSERT_TRUE(p);
        type(*p, c.box, c.typed);
        if (c.how == Tab) {
            QTest::keyClick(p->box(c.box), Qt::Key_Tab);
            EXPECT_EQ(store::trim(p->text(c.box)), c.stored);  // as the box is left
            save(*p);
        } else {
            QTest::keyClick(p->box(c.box), Qt::Key_F9);
        }
        p.reset();
        const std::string kept = stored(c.page, c.box);
        EXPECT_EQ(kept, c.stored);
        telematic::ValueBuffer value;
        EXPECT_EQ(telematic::amountValue(store::rounded(store::val(kept)), value), c.pair);
    }
}

// Page 2 counts its totals from the stored form: 5.900,00 less 1.200,50.
TEST_F(TypedOnThePages, PageTwoCountsTotalsFromAmountsTypedWithAComma) {
    auto p = open("datifiscali2");
    type(*p, 1, "5.900,00");
    type(*p, 2, "1.200,50");
    save(*p);
    EXPECT_EQ(store::trim(p->text(14)), "1200.5");
    EXPECT_EQ(store::trim(p->text(15)), "4699.5");
    EXPECT_EQ(stored("datifiscali2", 1), "5900.00");
}

// Every date box: typed with separators it keeps eight digits, as it is left
// and as it is saved; a text that makes no date stays as typed.
TEST_F(TypedOnThePages, EveryDateBoxKeepsEightDigits) {
    const std::pair<const char*, int> boxes[] = {
        {"anagrafica1", 5}, {"anagrafica1", 13}, {"anagrafica3", 5}, {"datifiscali2", 34}, {"datibonus", 1},
        {"datibonus", 2},   {"bascu", 26},       {"inter", 22},      {"rap770", 10},       {"REDAZ", 25},
    };
    const std::pair<const char*, const char*> typed[] = {
        {"01/01/1980", "01011980"}, {"1/1/1980", "01011980"}, {"31121980", "31121980"}, {"", ""}};
    for (auto [page, box] : boxes) {
        for (auto [text, kept] : typed) {
            SCOPED_TRACE(std::string(page) + " " + std::to_string(box) + " " + text);
            auto p = open(page);
            ASSERT_TRUE(p);
            type(*p, box, text);
            QTest::keyClick(p->box(box), Qt::Key_Tab);
            EXPECT_EQ(store::trim(p->text(box)), kept);
            save(*p);
            p.reset();
            EXPECT_EQ(stored(page, box), kept);
        }
    }
    // Not a date: it stays as typed, all ten characters of it.
    auto p = open("datibonus");
    type(*p, 1, "1/13/19800");
    QTest::keyClick(p->box(1), Qt::Key_Tab);
    EXPECT_EQ(store::trim(p->text(1)), "1/13/19800");
}

// A text wider than its box shows its first characters, the cursor at the
// start, after a load and after the pad of the box's exit: a deduction
// percentage of 100.00 reads 100, a firm's name its first letters.
TEST_F(TypedOnThePages, TextsWiderThanTheirBoxesShowTheirStart) {
    std::string rec = "$" + store::blanks(5999);
    const store::Field& percentage = archive::employeeField(family::familyBox(familyPercentageBox(2)).entry);
    rec.replace(static_cast<size_t>(percentage.pos - 1), 6, "100.00");
    rec.replace(17, 24, store::fit("COSTRUZIONI MERIDIONALI", 24));
    root.write(archive::employeeFile("1"), rec);
    std::string company = root.read(archive::companyFile("1"));
    company.replace(0, 69, "$" + store::blanks(19) + store::fit("IMPRESA EDILE ARTIGIANA", 24) + store::fit("SRL", 24));
    root.write(archive::companyFile("1"), company);

    auto p = open("familiari");
    QLineEdit* box = p->box(familyPercentageBox(2));
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
    EXPECT_EQ(box->cursorPosition(), 0);
    // Padded, or typed to the full width, which needs no pad.
    for (auto [typed, shown] : {std::pair{"100", "100   "}, {"100.00", "100.00"}}) {
        type(*p, familyPercentageBox(2), typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(p->text(familyPercentageBox(2)), shown);
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    // The names beside the boxes, set by the program, likewise.
    for (auto [page, shown] : {std::pair{"familiari", "Text3"}, {"datifiscali1", "Text3"}, {"bascu", "Text1"}}) {
        SCOPED_TRACE(page);
        auto q = open(page);
        const QLineEdit* name = q->findChild<QLineEdit*>(QString::fromLatin1(shown));
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->text().trimmed().isEmpty());
        EXPECT_EQ(name->cursorPosition(), 0);
    }
}

}  // namespace
