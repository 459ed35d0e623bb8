// What an Italian clerk types by habit, an amount with a decimal comma and a
// date with separators, reaches the archive in the form the sibling programs
// and the telematic file read.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <set>
#include <tuple>

#include "app/pagesfixture.h"
#include "app/wiring.h"
#include "archive/employee.h"
#include "archive/files.h"
#include "family/familyrows.h"
#include "platform/codec.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/state.h"
#include "store/text.h"
#include "support/amountcases.h"
#include "support/fakes.h"
#include "support/typeddates.h"
#include "telematic/employeepairs.h"
#include "telematic/sink.h"
#include "telematic/values.h"

namespace {

using testing_support::kAmountCases;
using testing_support::kTypedDates;

using TypedOnThePages = testing_support::OnThePages;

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
        // Left in its stored form, which the save then keeps: a point before
        // three decimals is no thousands point there.
        {"datifiscali2", 2, "1,234", Tab, "1.234", "            1,23"},
        {"quadi", 6, "0,500", Tab, "0.500", "0000000000000,50"},
        {"datibonus", 8, "1,500 \x80", Tab, "1.500", "            1,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.box) + " " + c.typed);
        auto p = open(c.page);
        ASSERT_TRUE(p);
        typeOver(*p, c.box, c.typed);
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
        EXPECT_EQ(telematic::amountValue(store::roundAmount(store::val(kept)), value), c.pair);
    }
}

// The table of typed amounts through a box of a record page (saved at once
// with F9, the box not left) and of a page over the company file (left by
// Tab, saved with its button): the archive keeps the stored form, and a rate
// keeps its point as the decimal point.
// A text that keeps a letter or a sign other than a leading "-" (the euro
// sign within the figure) stays as typed, and leaving its box beeps.
TEST_F(TypedOnThePages, TheTableOfTypedAmountsThroughABox) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    const std::set<std::string> beeping = {"1.2a4,56", "12 \x80 50"};
    enum How { Tab, QuickSave };
    const struct {
        const char* page;
        int box;
        How how;
    } boxes[] = {{"datifiscali2", 2, QuickSave}, {"datifiscali2", 9, Tab}, {"quadi", 6, Tab}};
    for (const auto& b : boxes) {
        for (const testing_support::AmountCase& a : kAmountCases) {
            if (!a.onPages) continue;
            const std::string typed(a.text);
            SCOPED_TRACE(std::string(b.page) + " " + std::to_string(b.box) + " " + typed);
            auto p = open(b.page);
            ASSERT_TRUE(p);
            typeOver(*p, b.box, typed.c_str());
            if (b.how == Tab) {
                beeps = 0;
                QTest::keyClick(p->box(b.box), Qt::Key_Tab);
                EXPECT_EQ(store::trim(p->text(b.box)), store::trim(a.kept));  // as the box is left
                EXPECT_EQ(beeps, beeping.count(typed) ? 1 : 0);
                save(*p);
            } else {
                QTest::keyClick(p->box(b.box), Qt::Key_F9);
            }
            p.reset();
            EXPECT_EQ(stored(b.page, b.box), store::trim(a.kept));
        }
    }
    // A rate: the family page's deduction percentages, tax page 3's rate.
    for (auto [page, box] : {std::pair{"familiari", familyPercentageBox(2)},
                             {"familiari", family::kLargeFamilyBox},
                             {"datifiscali3", 41}}) {
        SCOPED_TRACE(std::string(page) + " " + std::to_string(box));
        auto p = open(page);
        typeOver(*p, box, "12.500");
        QTest::keyClick(p->box(box), Qt::Key_Tab);
        EXPECT_EQ(store::trim(p->text(box)), "12.500");
        save(*p);
        p.reset();
        EXPECT_EQ(stored(page, box), "12.500");
    }
    kit::setBeepHook({});
}

// What a sibling program stored and the user left untouched keeps its bytes,
// whichever form it has, through entering and leaving its box and a save of
// the page; only a box the user changed is turned into its stored form.
TEST_F(TypedOnThePages, ALoadedTextLeftUntouchedKeepsItsBytes) {
    auto put = [](std::string& rec, int entry, const std::string& text) {
        const store::Field& f = archive::employeeField(entry);
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(text, f.width));
    };
    std::string rec = "$" + store::blanks(5999);
    put(rec, 151, "1234.567");  // tax page 2, box 2
    put(rec, 29, "1/1/1980");   // employment page, box 1
    put(rec, 31, "x");          // employment page, box 5: a mark in lower case
    put(rec, 303, "1.234");     // family page, the first child's percentage
    put(rec, 295, "c");         // family page, the spouse's mark with another letter
    root.write(archive::employeeFile("1"), rec);
    std::string company = root.read(archive::companyFile("1"));
    company.resize(5 * 1200, ' ');
    company.replace(4 * 1200, 35, "$" + store::blanks(21) + store::fit("1234.567", 12) + " ");
    root.write(archive::companyFile("1"), company);
    const struct {
        const char* page;
        int box, typedBox;  // the box passed through, the box typed into
        const char* kept;
    } cases[] = {
        {"datifiscali2", 2, 7, "1234.567"}, {"datibonus", 1, 8, "1/1/1980"},
        {"datibonus", 5, 8, "x"},           {"familiari", familyPercentageBox(2), 3, "1.234"},
        {"familiari", 1, 3, "c"},           {"quadi", 6, 7, "1234.567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.box));
        auto p = open(c.page);
        ASSERT_TRUE(p);
        p->box(c.box)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->box(c.box), Qt::Key_Tab);
        EXPECT_EQ(store::trim(p->text(c.box)), c.kept);
        typeOver(*p, c.typedBox, "1");
        save(*p);
        EXPECT_EQ(store::trim(p->text(c.box)), c.kept);
        p.reset();
        EXPECT_EQ(stored(c.page, c.box), c.kept);
    }
    // Once changed, the box holds what the user typed, in its stored form.
    auto p = open("datifiscali2");
    typeOver(*p, 2, "1234.567");
    QTest::keyClick(p->box(2), Qt::Key_F9);
    p.reset();
    EXPECT_EQ(stored("datifiscali2", 2), "1234.567");
    p = open("datifiscali2");
    typeOver(*p, 2, "1.234");
    QTest::keyClick(p->box(2), Qt::Key_F9);
    p.reset();
    EXPECT_EQ(stored("datifiscali2", 2), "1234");
}

// Tax page 1 takes ASCII digits and the point only: a digit of another
// script (full-width, Arabic-Indic), typed or committed by an input method,
// beeps and is not taken, as a letter is, in an amount box and in a count
// of days alike.
TEST_F(TypedOnThePages, TaxPageOneRefusesADigitOfAnotherScriptAsALetter) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    const auto key = [](QLineEdit* b, const QString& c) {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent k(t, Qt::Key_unknown, Qt::NoModifier, c);
            QApplication::sendEvent(b, &k);
        }
    };
    const auto commit = [](QLineEdit* b, const QString& c) {
        QInputMethodEvent e;
        e.setCommitString(c);
        QApplication::sendEvent(b, &e);
    };
    auto p = open("datifiscali1");
    ASSERT_TRUE(p);
    for (int box : {1, 6}) {
        for (const char16_t c : {u'a', u'\uFF11', u'\u0661'}) {
            for (const bool committed : {false, true}) {
                SCOPED_TRACE(std::to_string(box) + " U+" + QString::number(c, 16).toStdString() +
                             (committed ? " committed" : " typed"));
                typeOver(*p, box, "12");
                beeps = 0;
                (committed ? commit : key)(p->box(box), QString(QChar(c)));
                EXPECT_EQ(p->text(box), "12");
                EXPECT_EQ(beeps, 1);
            }
        }
    }
    kit::setBeepHook({});
}

// A figure or a date copied from a spreadsheet's cell comes with the cell's
// line end, LF or CR LF; pasted into its box over what the box showed, it
// is taken as typing takes it, stored in its stored form and sent so.
TEST_F(TypedOnThePages, ACellPastedFromASpreadsheetIsStoredAndSentAsTyped) {
    const struct {
        int box;
        const char* pasted;
        const char* stored;
        const char* pair;  // what record G sends of it (none: no amount)
    } cases[] = {
        {2, "1.500\n", "1500", "DB001362         1500,00"},
        {2, "1.500\r\n", "1500", "DB001362         1500,00"},
        {34, "31/12/2023\n", "31122023", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.pasted);
        root.write(archive::employeeFile("1"), "$" + store::blanks(5999));
        auto p = open("datifiscali2");
        ASSERT_TRUE(p);
        QLineEdit* b = p->box(c.box);
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(t, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
            QApplication::sendEvent(b, &key);
        }
        save(*p);
        p.reset();
        EXPECT_EQ(stored("datifiscali2", c.box), c.stored);
        if (!c.pair) continue;
        store::RecordView v(archive::employeeLayout());
        v.show(root.read(archive::employeeFile("1")).substr(0, 6000));
        telematic::StringSink sink;
        telematic::RecordKit kit(sink);
        kit.beginRecord(std::string(89, 'G'), true);
        telematic::QuadratureTotals totals;
        telematic::appendTaxDataPairs(kit, v, totals);
        kit.endRecord();
        EXPECT_NE(sink.text.find(c.pair), std::string::npos) << sink.text.substr(89, 24 * 4);
    }
}

// A text put into a box through its accessible editable text (dictation, an
// on-screen keyboard) is the clerk's: a date that makes no day is refused by
// the save, as typed; one that makes a day is stored as its eight digits.
TEST_F(TypedOnThePages, ADateGivenThroughTheAccessibleTextIsJudgedAsTyped) {
    auto p = open("datibonus");
    ASSERT_TRUE(p);
    const auto give = [&p](const char* text) {
        QAccessibleEditableTextInterface* t = QAccessible::queryAccessibleInterface(p->box(2))->editableTextInterface();
        ASSERT_NE(t, nullptr);
        t->replaceText(0, static_cast<int>(p->box(2)->text().size()), QString::fromLatin1(text));
    };
    give("notadate");
    EXPECT_EQ(p->text(2), "notadate");
    const std::string before = root.read(archive::employeeFile("1"));
    save(*p);
    EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::notADay(QStringLiteral("Data fine"), "notadate")});
    EXPECT_EQ(root.read(archive::employeeFile("1")), before);
    msgs.clear();
    give("31/12/2023");
    save(*p);
    p.reset();
    EXPECT_EQ(stored("datibonus", 2), "31122023");
}

// Page 2 counts its totals from the stored form: 5.900,00 less 1.200,50.
TEST_F(TypedOnThePages, PageTwoCountsTotalsFromAmountsTypedWithAComma) {
    auto p = open("datifiscali2");
    typeOver(*p, 1, "5.900,00");
    typeOver(*p, 2, "1.200,50");
    save(*p);
    EXPECT_EQ(store::trim(p->text(14)), "1200.5");
    EXPECT_EQ(store::trim(p->text(15)), "4699.5");
    EXPECT_EQ(stored("datifiscali2", 1), "5900.00");
}

// Every date box: typed with separators it keeps eight digits, as it is left
// and as it is saved; a text that makes no day of the calendar stays as
// typed, leaving the box with it beeps, and a save refuses it, naming the
// box and the text, before any question: nothing is written and the box
// shows what was typed.
TEST_F(TypedOnThePages, EveryDateBoxKeepsEightDigitsOfARealDay) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    const auto archives = [this]() {
        return root.read(archive::employeeFile("1")) + root.read(archive::selfEmployedFile("1")) +
               root.read(archive::companyFile("1"));
    };
    const std::pair<const char*, int> boxes[] = {
        {"anagrafica1", 5}, {"anagrafica1", 13}, {"anagrafica3", 5}, {"datifiscali2", 34}, {"datibonus", 1},
        {"datibonus", 2},   {"bascu", 26},       {"inter", 22},      {"sosti770", 9},      {"rap770", 5},
        {"rap770", 10},     {"rap770", 11},      {"REDAZ", 25},
    };
    for (auto [page, box] : boxes) {
        for (const testing_support::TypedDate& d : kTypedDates) {
            SCOPED_TRACE(std::string(page) + " " + std::to_string(box) + " " + d.typed);
            auto p = open(page);
            ASSERT_TRUE(p);
            typeOver(*p, box, d.typed);
            beeps = 0;
            QTest::keyClick(p->box(box), Qt::Key_Tab);
            EXPECT_EQ(store::trim(p->text(box)), d.stored);
            EXPECT_EQ(beeps, d.beeps ? 1 : 0);
            const std::string before = archives();
            msgs.clear();
            save(*p);
            if (d.beeps) {
                EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::notADay(p->boxLabel(box), d.typed)});
                EXPECT_EQ(store::trim(p->text(box)), d.typed);
                EXPECT_EQ(archives(), before);
                continue;
            }
            p.reset();
            EXPECT_EQ(stored(page, box), d.stored);
        }
    }
    // A birth date of two-digit year on the first registry page, whose exit
    // pads the box: refused by either save, F9 too, and nothing written.
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        auto p = open("anagrafica1");
        typeOver(*p, 5, "1/1/80");
        QTest::keyClick(p->box(5), Qt::Key_Tab);
        EXPECT_EQ(p->text(5), "1/1/80  ");
        const std::string before = archives();
        msgs.clear();
        if (quick) {
            QTest::keyClick(p->box(6), Qt::Key_F9);
        } else {
            save(*p);
        }
        EXPECT_EQ(msgs.texts(),
                  std::vector<std::string>{"Data di nascita: \"1/1/80\" non e' un giorno del calendario"});
        EXPECT_EQ(archives(), before);
        EXPECT_TRUE(p->isVisible());
        // Mended, the same save stores the day.
        typeOver(*p, 5, "1/1/1980");
        quick ? QTest::keyClick(p->box(5), Qt::Key_F9) : save(*p);
        p.reset();
        EXPECT_EQ(stored("anagrafica1", 5), "01011980");
    }
    // A date a sibling program stored that is no day, passed through and
    // saved untouched, keeps its bytes, and says nothing: only what the user
    // typed beeps or is refused.
    std::string rec = root.read(archive::employeeFile("1"));
    const auto put = [&rec](int entry, const std::string& text) {
        const store::Field& f = archive::employeeField(entry);
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(text, f.width));
    };
    put(5, "1/1/80");
    put(30, "0/1/1980");
    root.write(archive::employeeFile("1"), rec);
    for (auto [page, box, typedBox] : {std::tuple{"anagrafica1", 5, 2}, {"datibonus", 2, 4}}) {
        SCOPED_TRACE(page);
        auto p = open(page);
        const std::string loaded = store::trim(p->text(box));
        beeps = 0;
        p->box(box)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->box(box), Qt::Key_Tab);
        EXPECT_EQ(beeps, 0);
        typeOver(*p, typedBox, "1");
        msgs.clear();
        save(*p);
        EXPECT_EQ(msgs.texts(), std::vector<std::string>{"Conferma "});
        p.reset();
        EXPECT_EQ(stored(page, box), loaded);
    }
    kit::setBeepHook({});
}

// F9 from inside a date box, the box not left: a date typed with separators
// is stored as its eight digits, without a word, and a text that makes no
// day is refused as by the button, nothing written. Each over a record that
// holds no date yet, so that no earlier save can stand for this one.
TEST_F(TypedOnThePages, F9FromInsideADateBoxStoresItsEightDigits) {
    const std::pair<const char*, int> boxes[] = {{"anagrafica1", 5}, {"anagrafica1", 13}, {"datifiscali2", 34}};
    for (auto [page, box] : boxes) {
        for (const testing_support::TypedDate& d : kTypedDates) {
            SCOPED_TRACE(std::string(page) + " " + std::to_string(box) + " " + d.typed);
            root.write(archive::employeeFile("1"), "$" + store::blanks(5999));
            auto p = open(page);
            ASSERT_TRUE(p);
            typeOver(*p, box, d.typed);
            const std::string before = root.read(archive::employeeFile("1"));
            msgs.clear();
            QTest::keyClick(p->box(box), Qt::Key_F9);
            if (d.beeps) {
                EXPECT_EQ(msgs.texts(), std::vector<std::string>{kit::notADay(p->boxLabel(box), d.typed)});
                EXPECT_EQ(p->text(box), d.typed);
                EXPECT_EQ(root.read(archive::employeeFile("1")), before);
                continue;
            }
            EXPECT_EQ(msgs.texts(), std::vector<std::string>{});
            p.reset();
            EXPECT_EQ(stored(page, box), d.stored);
        }
    }
}

// The deduction percentages show their six characters whole ("50.00",
// "100.00"), the cursor at the start after a load and after the pad of the
// box's exit; a text wider than its box (a firm's name) shows its first
// letters.
TEST_F(TypedOnThePages, PercentagesShowWholeAndLongerTextsTheirStart) {
    std::string rec = "$" + store::blanks(5999);
    const store::Field& percentage = archive::employeeField(family::familyBox(familyPercentageBox(2)).entry);
    rec.replace(static_cast<size_t>(percentage.pos - 1), 6, "100.00");
    rec.replace(17, 24, store::fit("COSTRUZIONI MERIDIONALI", 24));
    root.write(archive::employeeFile("1"), rec);
    std::string company = root.read(archive::companyFile("1"));
    company.replace(0, 69, "$" + store::blanks(19) + store::fit("IMPRESA EDILE ARTIGIANA", 24) + store::fit("SRL", 24));
    root.write(archive::companyFile("1"), company);

    auto p = open("familiari");
    // The text area of a box: its contents less a margin of 2 pixels a side.
    auto whole = [](const QLineEdit* b, const QString& t) {
        return b->fontMetrics().horizontalAdvance(t) <= b->contentsRect().width() - 4;
    };
    for (int b : {familyPercentageBox(2), familyPercentageBox(8), family::kLargeFamilyBox}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(whole(p->box(b), QStringLiteral("50.00")));
        EXPECT_TRUE(whole(p->box(b), QStringLiteral("100.00")));
    }
    QLineEdit* box = p->box(familyPercentageBox(2));
    EXPECT_EQ(box->text(), QStringLiteral("100.00"));
    EXPECT_EQ(box->cursorPosition(), 0);
    // Padded, or typed to the full width, which needs no pad.
    for (auto [typed, shown] : {std::pair{"100", "100   "}, {"100.00", "100.00"}}) {
        typeOver(*p, familyPercentageBox(2), typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(p->text(familyPercentageBox(2)), shown);
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    // The substitute's name on frontespizio page 2, its 49 characters wider
    // than the box.
    auto inter = open("inter");
    const QLineEdit* name = inter->box(2);
    ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_EQ(name->cursorPosition(), 0);
    // And after a save, which shows every box again, the same texts too.
    typeOver(*inter, 19, "10");
    save(*inter);
    ASSERT_EQ(msgs.texts(), std::vector<std::string>{"Memorizzazione effettuata"});
    for (int b : {2, 7}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(inter->box(b)->text().trimmed().isEmpty());
        EXPECT_EQ(inter->box(b)->cursorPosition(), 0);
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
