// The message interface: details behind a critical box, held as the other
// messages are, and shown by the Qt box as its plain detailed text; each box
// an alert to assistive technology; the box within a small screen, a list
// cut to the lines that fit; the details, once shown, a stop of Tab.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "platform/codec.h"
#include "platform/messages.h"
#include "platform/ui/qtmessages.h"
#include "platform/ui/screenroom.h"
#include "support/fakes.h"
#include "support/messagebox.h"

namespace {

using platform::MessageBox;
using testing_support::insideBox;
using testing_support::showDetails;
using testing_support::Shown;
using testing_support::tabStop;
using testing_support::whileShown;
using testing_support::withinRoom;

const platform::LineCut kCut{12, "... e altri "};
const std::string kEnding = ": nessun file e' stato scritto";

TEST(Messages, HeldMessagesKeepTheDetailsOfACriticalBox) {
    testing_support::RecordingMessages msgs;
    {
        platform::HeldMessages held;
        platform::criticalWithDetails("due righe", "riga 1\nriga 2", ": fine", kCut, "Accesso");
        platform::critical("una riga", "Accesso");
        EXPECT_TRUE(msgs.shown.empty());
    }
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[0].text, "due righe");
    EXPECT_EQ(msgs.shown[0].details, "riga 1\nriga 2");
    EXPECT_EQ(msgs.shown[0].ending, ": fine");
    EXPECT_EQ(msgs.shown[0].cut.most, 12u);
    EXPECT_EQ(msgs.shown[0].cut.more, "... e altri ");
    EXPECT_EQ(msgs.shown[1].details, "");
}

TEST(Messages, TheQtBoxShowsTheDetailsAsPlainText) {
    QString text, details;
    MessageBox::Icon icon = MessageBox::Icon::None;
    EXPECT_TRUE(whileShown(
        [] {
            platform::QtMessages().criticalWithDetails("Il valore <b>", "riga 1\nriga \xE8", kEnding, kCut, "Accesso");
        },
        [&](MessageBox& box) {
            text = box.text(), details = box.detailsText()->toPlainText(), icon = box.icon();
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Accesso"));
            EXPECT_TRUE(box.detailsText()->isHidden());
        }));
    EXPECT_EQ(text, QStringLiteral("Il valore <b>"));
    EXPECT_EQ(details, platform::decode("riga 1\nriga \xE8"));
    EXPECT_EQ(icon, MessageBox::Icon::Critical);
}

// Each kind of box keeps its title, icon and buttons; Return answers with
// the default button, Esc closes an OK box as OK does and answers No to a
// question.
TEST(Messages, EveryBoxKeepsItsIconButtonsAndKeys) {
    platform::QtMessages boxes;
    const struct {
        const char* name;
        std::function<void()> show;
        MessageBox::Icon icon;
        QStringList buttons;
    } cases[] = {
        {"notice", [&] { boxes.notice("Memorizzazione effettuata", "tresko"); }, MessageBox::Icon::None, {"OK"}},
        {"critical", [&] { boxes.critical("Archivio inesistente", "Accesso"); }, MessageBox::Icon::Critical, {"OK"}},
        {"question",
         [&] { boxes.ask("Confermi la memorizzazione ?", "tresko"); },
         MessageBox::Icon::Question,
         {QString::fromUtf8("Sì"), "No"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(whileShown(c.show, [&](MessageBox& box) {
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("icon")) != nullptr, c.icon != MessageBox::Icon::None);
            QStringList texts;
            for (const QPushButton* b : box.findChildren<QPushButton*>()) texts << b->text();
            texts.sort();
            QStringList expected = c.buttons;
            expected.sort();
            EXPECT_EQ(texts, expected);
            EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("text"))->textFormat(), Qt::PlainText);
            EXPECT_EQ(box.detailsButton(), nullptr);
            // The first button has the focus and is the default.
            auto* first = box.findChild<QPushButton*>(c.buttons.front());
            ASSERT_TRUE(first);
            EXPECT_TRUE(first->isDefault());
            EXPECT_TRUE(first->hasFocus());
        }));
    }
    for (const auto& [key, answer] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        bool closed = false;
        bool yes = !answer;
        EXPECT_TRUE(whileShown([&] { yes = boxes.ask("Confermi ?", "tresko"); },
                               [&](MessageBox& box) {
                                   QTest::keyClick(QApplication::focusWidget(), key);
                                   closed = !box.isVisible();
                               }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(yes, answer);
    }
    bool closed = false;
    EXPECT_TRUE(whileShown([&] { boxes.notice("Fatto", "tresko"); },
                           [&](MessageBox& box) {
                               QTest::keyClick(&box, Qt::Key_Escape);
                               closed = !box.isVisible();
                           }));
    EXPECT_TRUE(closed);
}

// The names of the buttons found under an accessible object, sorted.
QStringList buttonsUnder(QAccessibleInterface* node) {
    QStringList names;
    if (node->role() == QAccessible::PushButton) names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i)) names << buttonsUnder(child);
    names.sort();
    return names;
}

// Assistive technology meets every box as a message: an alert named by its
// title, whose value is the text it shows, with its buttons within it.
TEST(Messages, EveryBoxIsAnAlertToAssistiveTechnology) {
    platform::QtMessages boxes;
    const struct {
        const char* name;
        std::function<void()> show;
        QString title, text;
        QStringList buttons;  // the details button besides
    } cases[] = {
        {"notice",
         [&] { boxes.notice("Memorizzazione effettuata", "tresko"); },
         "tresko",
         "Memorizzazione effettuata",
         {"OK"}},
        {"critical",
         [&] { boxes.critical("Archivio inesistente", "Accesso"); },
         "Accesso",
         "Archivio inesistente",
         {"OK"}},
        {"details",
         [&] { boxes.criticalWithDetails("riga 1\nriga 2: fine", "riga 1\nriga 2", ": fine", kCut, "Creazione"); },
         "Creazione",
         "riga 1\nriga 2: fine",
         {"OK"}},
        {"question",
         [&] { boxes.ask("Confermi la memorizzazione ?", "tresko"); },
         "tresko",
         "Confermi la memorizzazione ?",
         {QString::fromUtf8("Sì"), "No"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(whileShown(c.show, [&](MessageBox& box) {
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
            EXPECT_EQ(alert->text(QAccessible::Name), c.title);
            EXPECT_EQ(alert->text(QAccessible::Value), c.text);
            QStringList buttons = c.buttons;
            if (box.detailsButton()) buttons << box.detailsButton()->text();
            buttons.sort();
            EXPECT_EQ(buttonsUnder(alert), buttons);
        }));
    }
}

// Return and Space on the details button show or hide the details and the
// box stays; Return anywhere else presses OK, and Esc closes it.
TEST(Messages, TheKeysOnTheDetailsButtonShowTheDetails) {
    enum class Then { ReturnInTheDetails, ReturnOnOk, Escape };
    for (const Then then : {Then::ReturnInTheDetails, Then::ReturnOnOk, Then::Escape}) {
        SCOPED_TRACE(static_cast<int>(then));
        bool closed = false;
        QDialog::DialogCode result = QDialog::Rejected;
        EXPECT_TRUE(whileShown(
            [] { platform::QtMessages().criticalWithDetails("riga 1: fine", "riga 1", ": fine", kCut, "Accesso"); },
            [&](MessageBox& box) {
                auto* ok = box.findChild<QPushButton*>(QStringLiteral("OK"));
                QPushButton* details = box.detailsButton();
                ASSERT_TRUE(ok && details && ok->hasFocus());
                QTest::keyClick(ok, Qt::Key_Tab);
                ASSERT_TRUE(details->hasFocus());
                for (const auto& [key, shown] :
                     {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Return, false}, std::pair{Qt::Key_Space, true},
                      std::pair{Qt::Key_Space, false}, std::pair{Qt::Key_Return, true}}) {
                    QTest::keyClick(details, key);
                    ASSERT_TRUE(box.isVisible()) << key;
                    EXPECT_EQ(box.detailsText()->isVisible(), shown) << key;
                    EXPECT_TRUE(details->hasFocus());
                }
                QWidget* last = then == Then::ReturnInTheDetails ? static_cast<QWidget*>(box.detailsText())
                                : then == Then::ReturnOnOk       ? static_cast<QWidget*>(ok)
                                                                 : static_cast<QWidget*>(details);
                last->setFocus();
                QTest::keyClick(last, then == Then::Escape ? Qt::Key_Escape : Qt::Key_Return);
                closed = !box.isVisible();
                result = static_cast<QDialog::DialogCode>(box.result());
                EXPECT_EQ(box.clickedButton(), ok);
            }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, then == Then::Escape ? QDialog::Rejected : QDialog::Accepted);
    }
}

struct SmallScreen : ::testing::Test {
    const QSize room{1000, 400};
    void SetUp() override { platform::setScreenRoom(room); }
    void TearDown() override { platform::setScreenRoom(std::nullopt); }

    // n lines of about 200 characters, each with its number.
    static std::vector<std::string> longLines(int n) {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) {
            std::string l = "Il valore del campo " + std::to_string(i);
            while (l.size() < 200) l += " della casella di una pagina";
            lines.push_back(l);
        }
        return lines;
    }
    static std::string joined(const std::vector<std::string>& lines, size_t n) {
        std::string t;
        for (size_t i = 0; i < n && i < lines.size(); ++i) t += (i ? "\n" : "") + lines[i];
        return t;
    }
};

// A list taller than the screen shows the whole lines that fit, then how
// many more and its ending; one that fits, its text as given. OK and the
// details button stay in the box, each a Tab stop, and the details once
// shown keep the box within the screen.
TEST_F(SmallScreen, AListTooTallIsCutToTheLinesThatFit) {
    for (const int n : {2, 12, 13, 40}) {
        SCOPED_TRACE(n);
        const auto lines = longLines(n);
        const std::string details = joined(lines, lines.size());
        std::string text = joined(lines, 12);
        if (n > 12) text += "\n... e altri " + std::to_string(n - 12);
        text += kEnding;
        QString shown;
        EXPECT_TRUE(whileShown(
            [&] { platform::QtMessages().criticalWithDetails(text, details, kEnding, kCut, "Accesso"); },
            [&](MessageBox& box) {
                shown = box.text();
                EXPECT_TRUE(withinRoom(box, room)) << box.width() << " x " << box.height();
                // As many as fit: one line more would not.
                const std::string s = platform::encode(shown);
                const size_t more = s.rfind("\n... e altri ");
                if (more != std::string::npos) {
                    const auto kept =
                        static_cast<size_t>(std::count(s.begin(), s.begin() + static_cast<long>(more), '\n')) + 1;
                    const auto* label = box.findChild<QLabel*>(QStringLiteral("text"));
                    QLabel longer;
                    longer.setFont(label->font());
                    longer.setWordWrap(label->wordWrap());
                    longer.setTextFormat(Qt::PlainText);
                    longer.setText(platform::decode(joined(lines, kept + 1) + "\n... e altri " +
                                                    std::to_string(lines.size() - kept - 1) + kEnding));
                    EXPECT_GT(box.height() - label->height() + longer.heightForWidth(label->width()), room.height());
                }
                auto* ok = box.findChild<QPushButton*>(QStringLiteral("OK"));
                for (QWidget* control : {static_cast<QWidget*>(ok), static_cast<QWidget*>(box.detailsButton())}) {
                    EXPECT_TRUE(insideBox(box, control));
                    EXPECT_TRUE(tabStop(control));
                }
                // The text cut to fit does not scroll.
                EXPECT_EQ(box.findChild<QScrollArea*>(QStringLiteral("textArea"))->verticalScrollBar()->maximum(), 0);
                // Tab goes from one to the other and back.
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Tab);
                EXPECT_TRUE(box.detailsButton()->hasFocus());
                QTest::keyClick(box.detailsButton(), Qt::Key_Tab);
                EXPECT_TRUE(ok->hasFocus());
                showDetails(box);
                EXPECT_TRUE(box.detailsText()->isVisible());
                EXPECT_EQ(box.detailsText()->toPlainText(), platform::decode(details));
                EXPECT_TRUE(withinRoom(box, room)) << box.width() << " x " << box.height();
                EXPECT_TRUE(insideBox(box, ok));
                EXPECT_TRUE(insideBox(box, box.detailsText()));
                EXPECT_TRUE(insideBox(box, box.detailsButton()));
            }));
        if (n == 2) {
            EXPECT_EQ(platform::encode(shown), text);  // it fits: as given
            continue;
        }
        // Whole lines from the first, then the count of the others.
        const std::string s = platform::encode(shown);
        const size_t more = s.rfind("\n... e altri ");
        ASSERT_NE(more, std::string::npos) << s;
        const size_t kept = static_cast<size_t>(std::count(s.begin(), s.begin() + static_cast<long>(more), '\n')) + 1;
        EXPECT_LT(kept, std::min<size_t>(12, static_cast<size_t>(n)) + 1);
        EXPECT_GE(kept, 1u);
        EXPECT_EQ(s.substr(0, more), joined(lines, kept));
        EXPECT_EQ(s.substr(more), "\n... e altri " + std::to_string(static_cast<size_t>(n) - kept) + kEnding);
    }
}

// Any other text taller than the screen keeps its text and scrolls within
// the box, which the keys reach; its OK stays in the box.
TEST_F(SmallScreen, AnyOtherTextTooTallScrollsWithinTheBox) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "riga " + std::to_string(i) + "\n";
    text += "ultima";
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question);
        EXPECT_TRUE(whileShown(
            [&] {
                if (question)
                    platform::QtMessages().ask(text, "tresko");
                else
                    platform::QtMessages().critical(text, "tresko");
            },
            [&](MessageBox& box) {
                EXPECT_EQ(platform::encode(box.text()), text);
                EXPECT_TRUE(withinRoom(box, room)) << box.width() << " x " << box.height();
                auto* area = box.findChild<QScrollArea*>(QStringLiteral("textArea"));
                EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
                EXPECT_TRUE(tabStop(area));
                for (QPushButton* b : box.findChildren<QPushButton*>()) {
                    EXPECT_TRUE(insideBox(box, b)) << b->text().toStdString();
                    EXPECT_TRUE(tabStop(b));
                }
            }));
    }
}

// At the room's edge, to the pixel: a list whose box fits the room is shown
// as given, and one pixel less cuts it; a list one line taller than the
// room keeps all its lines but the last, their box fitting the room, and
// one pixel less keeps one line fewer. The shown text is the box's value to
// assistive technology.
TEST_F(SmallScreen, AListIsCutAtTheRoomsLastPixel) {
    // Lines that wrap in two: the whole list is one line taller than the
    // list that says its last line is one more.
    std::vector<std::string> lines;
    for (int i = 1; i <= 4; ++i)
        lines.push_back("Il campo " + std::to_string(i) +
                        " della casella di una pagina non e' un numero valido per l'invio del file");
    const std::string details = joined(lines, lines.size());
    const auto cutTo = [&](size_t kept) {
        return joined(lines, kept) + "\n... e altri " + std::to_string(lines.size() - kept) + kEnding;
    };
    const std::string whole = details + kEnding;
    // The box's height and its text's line height where the room is tall.
    const auto heightOf = [&](const std::string& text) {
        int height = 0, line = 0;
        platform::setScreenRoom(QSize(room.width(), 2000));
        EXPECT_TRUE(
            whileShown([&] { platform::QtMessages().criticalWithDetails(text, details, kEnding, kCut, "Accesso"); },
                       [&](MessageBox& box) {
                           EXPECT_EQ(platform::encode(box.text()), text);
                           height = box.height();
                           line = box.findChild<QLabel*>(QStringLiteral("text"))->fontMetrics().lineSpacing();
                       }));
        return std::pair{height, line};
    };
    const auto [wholeHeight, line] = heightOf(whole);
    const int cutHeight = heightOf(cutTo(3)).first;
    ASSERT_EQ(wholeHeight - cutHeight, line);
    const struct {
        int height;
        std::string shown;
    } rows[] = {
        {wholeHeight, whole},
        {wholeHeight - 1, cutTo(3)},
        {cutHeight, cutTo(3)},
        {cutHeight - 1, cutTo(2)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.height);
        const QSize edge(room.width(), r.height);
        platform::setScreenRoom(edge);
        EXPECT_TRUE(
            whileShown([&] { platform::QtMessages().criticalWithDetails(whole, details, kEnding, kCut, "Accesso"); },
                       [&](MessageBox& box) {
                           EXPECT_EQ(platform::encode(box.text()), r.shown);
                           EXPECT_TRUE(withinRoom(box, edge)) << box.width() << " x " << box.height();
                           EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Value),
                                     platform::decode(r.shown));
                       }));
    }
}

// The controls Tab (Shift+Tab with `back`) goes to from the focus, `n` of
// them, by their names.
std::string tabStops(bool back, int n) {
    QStringList names;
    for (int i = 0; i < n; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        names << f->objectName();
        QTest::keyClick(f, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return names.join(QLatin1Char(' ')).toStdString();
}
// The round `stops` twice, from its first; the other way from the same
// first where `back`.
std::string twice(QStringList stops, bool back) {
    if (back) std::reverse(stops.begin() + 1, stops.end());
    return (stops + stops).join(QLatin1Char(' ')).toStdString();
}

// Shown, the details are a stop between their button and OK, and the text,
// where it then scrolls, closes the round: Tab goes round the whole list,
// Shift+Tab the other way. Hidden, before and after, the round is the one a
// box has without them. In the details the arrows and the page keys scroll,
// and Tab leaves them.
TEST_F(SmallScreen, TabGoesRoundTheDetailsOnceShown) {
    std::string tall;
    for (int i = 1; i <= 60; ++i) tall += "riga " + std::to_string(i) + "\n";
    const auto lines = longLines(40);
    const std::string list = joined(lines, lines.size());
    const QString button = QStringLiteral("detailsButton"), details = QStringLiteral("details"),
                  ok = QStringLiteral("OK"), text = QStringLiteral("textArea");
    const struct {
        const char* name;
        std::string text, details;
        platform::LineCut cut;
        QStringList hidden, shown;  // each from the details button
    } cases[] = {
        {"a list cut to fit, which scrolls once the details show",
         joined(lines, 12) + "\n... e altri 28" + kEnding,
         list,
         kCut,
         {button, ok},
         {button, details, ok, text}},
        {"a short list", "riga 1: fine", "riga 1", kCut, {button, ok}, {button, details, ok}},
        {"a text that scrolls", tall, "riga 1", {}, {button, text, ok}, {button, details, ok, text}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(whileShown(
            [&] { platform::QtMessages().criticalWithDetails(c.text, c.details, kEnding, c.cut, "Accesso"); },
            [&](MessageBox& box) {
                QPushButton* toggle = box.detailsButton();
                for (const bool show : {false, true, false}) {
                    SCOPED_TRACE(show ? "shown" : "hidden");
                    toggle->setFocus(Qt::TabFocusReason);
                    if (box.detailsText()->isVisible() != show) QTest::keyClick(toggle, Qt::Key_Space);
                    ASSERT_EQ(box.detailsText()->isVisible(), show);
                    const QStringList& round = show ? c.shown : c.hidden;
                    const auto n = static_cast<int>(2 * round.size());
                    EXPECT_EQ(tabStops(false, n), twice(round, false));
                    toggle->setFocus(Qt::TabFocusReason);
                    EXPECT_EQ(tabStops(true, n), twice(round, true));
                    // Each stop has a name of its own for a screen reader.
                    QStringList names;
                    for (const QString& stop : round)
                        names << QAccessible::queryAccessibleInterface(box.findChild<QWidget*>(stop))
                                     ->text(QAccessible::Name);
                    EXPECT_FALSE(names.contains(QString()));
                    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(QLatin1Char('|')).toStdString();
                }
            }));
    }
    // The whole list by the keys: down and back up by the arrows and the
    // page keys, each time the cursor's line in sight, then Tab on to OK.
    const auto readByTheKeys = [&](MessageBox& box) {
        QTest::keyClick(box.detailsButton(), Qt::Key_Space);
        QTextEdit* shown = box.detailsText();
        const QScrollBar* bar = shown->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        // The key until the cursor goes no further: the block it stops in.
        const auto until = [&](Qt::Key key) {
            for (int i = 0, at = -1; i < 400 && shown->textCursor().position() != at; ++i) {
                at = shown->textCursor().position();
                QTest::keyClick(shown, key);
            }
            EXPECT_TRUE(shown->viewport()->rect().contains(shown->cursorRect()));
            return shown->textCursor().blockNumber();
        };
        for (const auto& [down, up] :
             {std::pair{Qt::Key_Down, Qt::Key_Up}, std::pair{Qt::Key_PageDown, Qt::Key_PageUp}}) {
            SCOPED_TRACE(down);
            box.detailsButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box.detailsButton(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), shown);
            EXPECT_EQ(until(down), shown->document()->blockCount() - 1);
            EXPECT_GT(bar->value(), bar->maximum() / 2);
            EXPECT_EQ(until(up), 0);
            EXPECT_LT(bar->value(), bar->maximum() / 2);
            QTest::keyClick(shown, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), box.findChild<QPushButton*>(QStringLiteral("OK")));
        }
    };
    EXPECT_TRUE(
        whileShown([&] { platform::QtMessages().criticalWithDetails(cases[0].text, list, kEnding, kCut, "Accesso"); },
                   readByTheKeys));
}

}  // namespace
