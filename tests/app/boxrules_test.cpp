// The rules of the boxes over every page: what a mark box takes, which
// codes are kept in capitals, and that every box that takes typing is saved
// by its page or read by one of its actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <set>

#include "app/pagesfixture.h"
#include "archive/employee.h"
#include "family/familyrows.h"
#include "platform/codec.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/layout.h"
#include "store/text.h"
#include "support/fakes.h"
#include "telematic/employeepairs.h"
#include "telematic/sink.h"

namespace {

using BoxRules = testing_support::OnThePages;

// Every mark box: the boxes whose entry every reader counts only as "X".
struct MarkBox {
    const char* page;
    int box;
};
std::vector<MarkBox> markBoxes() {
    std::vector<MarkBox> boxes;
    for (int b = 1; b <= family::kFamilyBoxes; ++b) {
        const family::Column c = family::familyBox(b).column;
        if (c == family::Column::Relation || c == family::Column::OtherMember || c == family::Column::Custody ||
            c == family::Column::Disabled)
            boxes.push_back({"familiari", b});
    }
    for (int b : {2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28}) boxes.push_back({"datiprev", b});
    for (int b : {24, 45}) boxes.push_back({"datifiscali2", b});
    boxes.push_back({"anagrafica2", 20});
    boxes.push_back({"datibonus", 5});
    boxes.push_back({"bascu", 16});
    boxes.push_back({"inter", 23});
    for (int b : {35, 36}) boxes.push_back({"quact", b});
    for (int b : {29, 1, 2, 3, 4, 5, 28, 24, 11, 12, 27, 14, 15}) boxes.push_back({"REDAZ", b});
    return boxes;
}

enum class How { Typed, Pasted };

// Into a box as a user puts it: the box entered, its text selected, then
// the text typed, or pasted from the clipboard.
void putInto(QLineEdit* b, const char* text, How how) {
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    if (how == How::Typed) {
        QTest::keyClicks(b, QString::fromLatin1(text));
    } else {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keySequence(b, QKeySequence::Paste);
    }
}

// "x" and "X" are kept as "X", a blank as a blank; any other letter, typed
// or pasted, beeps and is not taken, so the box keeps what it showed. A
// blank pasted over the whole box stands for the box and goes with the
// blanks at a pasted text's ends: the box is left empty, which is no mark
// either.
TEST_F(BoxRules, EveryMarkBoxTakesXOrABlankAndNothingElse) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    const struct {
        const char* put;
        const char* shown;
        const char* pasted;  // shown once pasted
        int beeps;
    } inputs[] = {{"x", "X", "X", 0}, {"c", "X", "X", 1}, {"F", "X", "X", 1},
                  {"X", "X", "X", 0}, {" ", " ", "", 0},  {"F", " ", "", 1}};
    const std::vector<MarkBox> boxes = markBoxes();
    EXPECT_EQ(boxes.size(), 65u);
    for (const MarkBox& m : boxes) {
        SCOPED_TRACE(std::string(m.page) + " " + std::to_string(m.box));
        auto p = open(m.page);
        ASSERT_TRUE(p);
        QLineEdit* b = p->box(m.box);
        for (How how : {How::Typed, How::Pasted}) {
            for (const auto& in : inputs) {
                SCOPED_TRACE(std::string(how == How::Typed ? "typed " : "pasted ") + in.put);
                beeps = 0;
                putInto(b, in.put, how);
                EXPECT_EQ(platform::encode(b->text()), how == How::Typed ? in.shown : in.pasted);
                EXPECT_EQ(beeps, in.beeps);
            }
        }
        putInto(b, "x", How::Typed);
        save(*p);
        p.reset();
        EXPECT_EQ(stored(m.page, m.box), "X");
    }
    // The INAIL qualifica is a code: "c" (ricoverati) and "z" stay in lower
    // case, as its list gives them.
    auto p = open("datiprev");
    beeps = 0;
    putInto(p->box(20), "c", How::Typed);
    EXPECT_EQ(beeps, 0);
    save(*p);
    p.reset();
    EXPECT_EQ(stored("datiprev", 20), "c");
    kit::setBeepHook({});
}

// A mark box shows at most its one mark, also when undo brings back one that
// an erasure took and a save left the box as it was: the next "x" beeps.
TEST_F(BoxRules, AMarkBoxShowsAtMostItsOneMark) {
    int beeps = 0;
    kit::setBeepHook([&beeps]() { ++beeps; });
    auto p = open("datifiscali2");
    ASSERT_TRUE(p);
    QLineEdit* b = p->box(24);
    putInto(b, "x", How::Typed);
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClick(b, Qt::Key_F9);
    QTest::keySequence(b, QKeySequence::Undo);
    EXPECT_EQ(platform::encode(b->text()), "X");
    beeps = 0;
    QTest::keyClicks(b, QStringLiteral("x"));
    EXPECT_EQ(platform::encode(b->text()), "X");
    EXPECT_EQ(beeps, 1);
    QTest::keyClick(b, Qt::Key_F9);
    p.reset();
    EXPECT_EQ(stored("datifiscali2", 24), "X");
    kit::setBeepHook({});
}

// The pairs of record G that the family and INPS marks of employee 1 send.
std::vector<std::string> familyAndInpsPairs(const std::string& record) {
    store::RecordView v(archive::employeeLayout());
    v.show(record);
    telematic::StringSink sink;
    telematic::RecordKit kit(sink);
    kit.beginRecord(std::string(89, 'G'), true);
    telematic::QuadratureTotals totals;
    telematic::appendFamilyPairs(kit, v);
    telematic::appendSocialSecurityPairs(kit, v, totals);
    kit.endRecord();
    std::vector<std::string> pairs;
    for (size_t at = 89; at + 24 <= sink.text.size() && sink.text.compare(at, 8, std::string(8, ' ')) != 0; at += 24)
        pairs.push_back(store::trimRight(sink.text.substr(at, 24)));
    return pairs;
}

// What a mark typed or pasted reaches the file as: "x" as "X", another letter
// as a blank, for the spouse, the first child and the INPS cover.
TEST_F(BoxRules, AMarkTypedOrPastedReachesTheFileAsTheArchiveHoldsIt) {
    auto put = [](std::string& rec, int entry, const std::string& text) {
        const store::Field& f = archive::employeeField(entry);
        rec.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), store::fit(text, f.width));
    };
    std::string rec = "$" + store::blanks(5999);
    put(rec, 1, "RSSMRA80A01H501U");
    put(rec, 296, "BNCLCU82B41H501V");  // the spouse
    put(rec, 297, "12");
    put(rec, 300, "RSSLCU10A01H501R");  // the first child, a full year
    put(rec, 301, "12");
    put(rec, 362, "1234567890");  // the INPS company number
    const struct {
        const char* page;
        int box;
        const char* code;  // the pair the mark sends
    } marks[] = {{"familiari", 1, "DB601001"}, {"familiari", 4, "DB602001"}, {"datiprev", 2, "DC001002"}};
    for (const auto& m : marks) {
        std::map<std::string, std::vector<std::string>> sent;
        for (How how : {How::Typed, How::Pasted}) {
            for (const char* input : {"x", "X", " ", "c", "F"}) {
                SCOPED_TRACE(std::string(m.page) + " " + std::to_string(m.box) + " " + input);
                root.write(archive::employeeFile("1"), rec);
                auto p = open(m.page);
                putInto(p->box(m.box), input, how);
                save(*p);
                p.reset();
                const std::vector<std::string> pairs = familyAndInpsPairs(root.read(archive::employeeFile("1")));
                if (sent.count(input)) {
                    EXPECT_EQ(pairs, sent[input]);  // typed or pasted alike
                }
                sent[input] = pairs;
            }
        }
        auto has = [&m](const std::vector<std::string>& pairs, const std::string& value) {
            return std::find(pairs.begin(), pairs.end(), store::trimRight(std::string(m.code) + value)) != pairs.end();
        };
        SCOPED_TRACE(m.code);
        EXPECT_EQ(sent["x"], sent["X"]);
        // Another letter is not taken: the box stays blank.
        EXPECT_EQ(sent["c"], sent[" "]);
        EXPECT_EQ(sent["F"], sent[" "]);
        EXPECT_NE(sent["x"], sent[" "]);
        if (std::string(m.code) == "DB602001") {
            EXPECT_TRUE(has(sent["x"], store::pad("F", 16)));
        } else {
            EXPECT_TRUE(has(sent["x"], store::blanks(15) + "1"));
            EXPECT_FALSE(has(sent[" "], store::blanks(15) + "1"));
        }
    }
}

// The fiscal codes, the provinces, the comune codes, the sex and the kind of
// firm are kept in capitals, as typed in lower case by habit: every such box
// of the pages, through its window, which shows the capitals once the save
// has stored them.
TEST_F(BoxRules, FiscalCodesAndProvincesAreStoredInCapitals) {
    const char* code = "rssmra80a01h501u";
    const struct {
        const char* page;
        int box;
        const char* typed;
    } cases[] = {
        {"bascu", 3, code},          {"bascu", 9, code},          {"bascu", 11, "12345678903"},
        {"bascu", 29, "rm"},         {"bascu", 45, code},         {"inter", 20, code},
        {"datifiscali2", 35, code},  {"datifiscali2", 44, code},  {"datifiscali2", 46, code},
        {"datifiscali3", 6, code},   {"datifiscali3", 43, code},  {"datibonus", 14, code},
        {"sosti770", 6, code},       {"sosti770", 8, "rm"},       {"sosti770", 16, code},
        {"rap770", 1, code},         {"rap770", 7, "rm"},         {"rap770", 16, "ab345678903"},
        {"REDAZ", 10, code},         {"REDAZ", 13, code},         {"REDAZ", 17, code},
        {"REDAZ", 19, code},         {"REDAZ", 21, code},         {"REDAZ", 22, code},
        {"REDAZ", 26, code},         {"anagrafica1", 19, "rm"},   {"anagrafica1", 21, "rm"},
        {"anagrafica2", 17, "ab12"}, {"familiari", 2, code},      {"familiari", 47, code},
        {"anagrafica1", 20, "h501"}, {"anagrafica1", 22, "h501"}, {"anagrafica3", 7, "to"},
        {"anagrafica3", 12, "to"},   {"anagrafica3", 13, "l219"}, {"anagrafica3", 15, "to"},
        {"anagrafica3", 16, "l219"}, {"datiprev", 27, "h501"},    {"anagrafica1", 4, "m"},
        {"anagrafica3", 4, "f"},     {"bascu", 2, "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.box));
        auto p = open(c.page);
        ASSERT_TRUE(p);
        putInto(p->box(c.box), c.typed, How::Typed);
        save(*p);
        EXPECT_EQ(store::trim(p->text(c.box)), store::upper(c.typed));
        p.reset();
        EXPECT_EQ(stored(c.page, c.box), store::upper(c.typed));
    }
    // Saved at once with F9, before the box is left: the employee's code and
    // birth province too.
    for (int box : {1, 7}) {
        auto p = open("anagrafica1");
        putInto(p->box(box), box == 1 ? code : "rm", How::Typed);
        QTest::keyClick(p->box(box), Qt::Key_F9);
        EXPECT_EQ(p->text(box), box == 1 ? "RSSMRA80A01H501U" : "RM");
        EXPECT_TRUE(p->box(box)->hasFocus());
        p.reset();
        EXPECT_EQ(stored("anagrafica1", box), box == 1 ? "RSSMRA80A01H501U" : "RM");
    }
    // The kind of firm typed `s` is "S" once its box is left, so that box 3
    // is checked as a VAT number and cut to its 11 digits.
    auto p = open("bascu");
    putInto(p->box(2), "s", How::Typed);
    p->box(3)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p->text(2), "S");
    msgs.clear();
    putInto(p->box(3), "01234567890", How::Typed);
    p->box(4)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(msgs.shown.size(), 1u);  // its check digit is 7
    QApplication::processEvents();     // the focus goes back to the box
    EXPECT_TRUE(p->box(3)->hasFocus());
    putInto(p->box(3), "01234567897ABCDE", How::Typed);
    p->box(4)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p->text(3), "01234567897     ");
    save(*p);
    p.reset();
    EXPECT_EQ(stored("bascu", 2), "S");
    EXPECT_EQ(stored("bascu", 3), "01234567897");
}

// Every box of every window that takes typing is saved by its page or read
// by one of its actions (the list below, each with what reads it): a box
// that does neither would drop what the user typed.
TEST_F(BoxRules, EveryBoxThatTakesTypingIsSavedOrReadByAnAction) {
    // clang-format off
    const std::set<std::pair<std::string, std::string>> readByAnAction = {
        // The company code of the substitute-data import.
        {"bascu", "Tx(0)"},
        // The record box: the record the save writes and stepping starts from.
        {"datibonus", "reco"}, {"datifiscali1", "reco"}, {"datifiscali2", "reco"}, {"datifiscali3", "reco"},
        {"datiprev", "reco"},
        // What the telematic runs read when "Elabora" is pressed: the set,
        // the kind of supply, the protocols, the record, the folder and
        // name, the commitment and the count.
        {"createl", "Tx(0)"}, {"createl", "Tx(1)"}, {"createl", "Tx(2)"}, {"createl", "Tx(3)"},
        {"createl", "Tx(4)"}, {"createl", "Tx(5)"}, {"createl", "Tx(6)"}, {"createl", "Tx(8)"},
        {"createl", "Tx(9)"}, {"createl", "Tx(13)"},
        {"createl2", "Tx(0)"}, {"createl2", "Tx(1)"}, {"createl2", "Tx(2)"}, {"createl2", "Tx(3)"},
        {"createl2", "Tx(4)"}, {"createl2", "Tx(5)"}, {"createl2", "Tx(6)"}, {"createl2", "Tx(8)"},
        {"createl2", "Tx(9)"}, {"createl2", "Tx(13)"},
        // The range the prints read when started, and the summary's choice.
        {"stordn", "Tx(1)"}, {"stordn", "Tx(2)"}, {"stlau", "Tx(1)"}, {"stlau", "Tx(2)"},
        {"stprov", "Tx(1)"}, {"stprov", "Tx(2)"}, {"stprov", "Tx(4)"},
        {"stsint", "Tx(1)"}, {"stsint", "Tx(2)"}, {"stsint", "Tx(4)"},
    };
    // clang-format on
    QWidget owner;
    kit::setModalHook([](QDialog&) {});
    const int windows = testing_support::forEachWindow(owner, [&](QDialog& w, const std::string& name) {
        std::set<int> saved;
        if (auto* page = dynamic_cast<kit::Page*>(&w))
            for (const shell::BoxRow& r : page->boxRows())
                if (r.field.slot > 0 && r.save != shell::SaveRule::Shown) saved.insert(r.index);
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(e->parentWidget()) || e->isReadOnly() || !e->isEnabled() ||
                !e->isVisibleTo(&w))
                continue;
            const QVariant index = e->property("boxIndex");
            if (index.isValid() && saved.count(index.toInt())) continue;
            EXPECT_TRUE(readByAnAction.count({name, e->objectName().toStdString()}))
                << "{\"" << name << "\", \"" << e->objectName().toStdString() << "\"}";
        }
    });
    kit::setModalHook({});
    EXPECT_GE(windows, 30);
}

}  // namespace
