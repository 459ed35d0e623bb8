/*
 * Drives the self-employed entry pages anagrafica3 and anagrafica4 through their widgets and
 * compares boxes, messages and the stored 800-character payee record with expected text. A test
 * creates the set, opens a page and activates it, since the focus checks need an active window;
 * typing, clicks and focus moves then run the page's own handlers. Answers to questions are queued
 * in msgs before the click that asks. The foreign state test also covers anagrafica2, which has
 * the same chooser.
 */
#include <QSignalSpy>

#include "archive/foreignstates.h"
#include "archive/selfemployed.h"
#include "pagefixture.h"
#include "store/channels.h"

using namespace registry_test;

namespace {

// An empty or unknown kind turns the check off and leaves the code as typed, while a box left as
// loaded acts like 0. With kind 0 a wrong last letter still fills the birth data; with kind 1 the
// text after the eleventh digit is dropped.
TEST_F(RegistryPages, SelfEmployedKindChoosesTheCheckOfTheCode) {
    createSet();
    struct Case {
        const char* kind;  // typed into box 20; nullptr: left as loaded
        std::string typed;
        std::string after;
        std::string message;
        bool birthData;
    } cases[] = {
        {nullptr, "rssmra80a01h501u", "RSSMRA80A01H501U", "", true},
        {"0", "rssmra80a01h501u", "RSSMRA80A01H501U", "", true},
        {"0", "rssmra80a01h501x", "RSSMRA80A01H501X", "Codice errato: il cin e'   U", true},
        {"1", "12345678903", "12345678903     ", "", false},
        {"1", "12345678904xyz", "12345678904", "Codice errato: il cin e'    3", false},
        {"", "rssmra80a01h501x", "rssmra80a01h501x", "", false},
        {"2", "rssmra80a01h501x", "rssmra80a01h501x", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind ? c.kind : "(loaded)") + " " + c.typed);
        msgs.clear();
        auto p = open("anagrafica3");
        showActive(*p);
        EXPECT_EQ(focused(*p), 1);
        if (c.kind) type(*p, 20, c.kind);
        // F goes in first so that a later M can come only from the code: RSSMRA80A01H501U gives M
        // in box 4 and RM in box 7.
        type(*p, 4, "F");
        type(*p, 1, c.typed);
        box(*p, 2)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(text(*p, 1), c.after);  // no pad; a box the focus went back to is trimmed
        EXPECT_EQ(msgs.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(focused(*p), c.message.empty() ? 2 : 1);
        EXPECT_EQ(text(*p, 4) + text(*p, 7), c.birthData ? "MRM" : "F  ");
    }
}

TEST_F(RegistryPages, SelfEmployedPagesKeepTheRecordAndDeleteWithCancellaDati) {
    createSet("50", "7");
    // Payee 2 stored by an earlier run: page 1 fields, foreign data in lower
    // case, amounts, and the filler past the layout.
    std::string payee(800, '#');
    // Fives fill the 584 characters of the layout and # the 216 after it, so a save that touches a
    // field it should keep shows up in the comparison.
    payee.replace(0, 584, "$" + std::string(583, '5'));
    payee.replace(1, 24, store::pad("BNCLGU70", 24));
    payee.replace(165, 16, store::pad("abc123", 16));
    root.write(archive::selfEmployedFile("1"), std::string(800, ' ') + payee);

    auto p1 = open("anagrafica3");
    showActive(*p1);
    EXPECT_TRUE(p1->windowTitle().startsWith("cu 2024 - Anagrafica lavoro autonomo pagina 1 Certificazione "));
    EXPECT_EQ(shown(*p1, "ureco"), "7");
    click(*p1, "recos");
    EXPECT_EQ(text(*p1, 27), "5555");

    std::string name;
    // The hook must be set before the click on avanti, because the second page runs as a modal
    // dialog inside that click. If no dialog opens, name stays empty and the check after settle
    // fails.
    kit::setModalHook([&](QDialog& d) {
        name = d.objectName().toStdString();
        showActive(d);
        EXPECT_EQ(shown(d, "record"), "2");
        EXPECT_EQ(text(d, 17), "ABC123");  // in upper case (and trimmed: the page opens in this box)
        type(d, 19, "via roma 1");
        msgs.answer({true});
        click(d, "conferma");
    });
    click(*p1, "avanti");
    settle();
    EXPECT_EQ(name, "anagrafica4");
    std::string want = payee;
    want.replace(165, 16, store::pad("ABC123", 16));
    want.replace(205, 24, store::pad("VIA ROMA 1", 24));
    EXPECT_EQ(selfEmployed(2), want);  // page 1's fields, the amounts and 585 to 800 as they were

    kit::setModalHook({});
    p1 = open("anagrafica3");
    showActive(*p1);
    click(*p1, "recos");
    msgs.clear();
    // A refusal keeps the record; consent blanks its 800 characters, filler included, and the page
    // stays on record 2.
    msgs.answer({false});
    click(*p1, "Command1");
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, "Cancella dati");
    EXPECT_EQ(selfEmployed(2), want);
    msgs.answer({true});
    click(*p1, "Command1");
    EXPECT_EQ(selfEmployed(2), store::blanks(800));
    EXPECT_EQ(text(*p1, 2), store::blanks(24));
    EXPECT_EQ(shown(*p1, "record"), " 2");

    // A new payee saved from page 1: 584 characters, the code as typed.
    type(*p1, 27, "12");
    type(*p1, 2, "Neri");
    msgs.answer({true});
    click(*p1, "conferma");
    const std::string rec = selfEmployed(2);
    // The marker, 16 blanks of code and 24 characters of name make 41.
    EXPECT_EQ(rec.substr(0, 41), "$" + store::blanks(16) + store::pad("Neri", 24));
    EXPECT_EQ(rec.substr(293, 4), "12  ");
    EXPECT_EQ(rec.substr(584), store::blanks(216));
    EXPECT_EQ(QApplication::focusWidget(), p1->findChild<QToolButton*>("recos"));
}

// Box 20 swallows Esc and Return, while Esc in box 2 closes the page and its file channel.
TEST_F(RegistryPages, EscInTheKindBoxDoesNothing) {
    createSet();
    auto p = open("anagrafica3");
    showActive(*p);
    type(*p, 20, "1");
    QTest::keyClick(box(*p, 20), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(box(*p, 20), Qt::Key_Return);
    EXPECT_EQ(focused(*p), 20);  // no other key acts either
    type(*p, 2, "x");
    QTest::keyClick(box(*p, 2), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(store::isOpen(store::channel::kPageFile));
}

TEST_F(RegistryPages, ForeignStateFillsCodeAndNameOnBothSecondPages) {
    createSet();
    struct Case {
        int row;  // 0 cancels
        std::string code, name;
    } cases[] = {
        {21, "008", "AUSTRIA"},
        {256, "245", "TERRITORIO BRITANNICO OC"},
        {14, "999", "APOLIDE"},
        {0, "12", "typed"},
    };
    for (const char* page : {"anagrafica2", "anagrafica4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(page) + " row " + std::to_string(c.row));
            s.currentPayeeRecord = 1;
            auto p = open(page);
            showActive(*p);
            // Both boxes get a text of their own first, so the cancelled row can show that they
            // are kept.
            type(*p, 21, "12");
            type(*p, 18, "typed");
            picker.choose = c.row;
            click(*p, "Command2");
            EXPECT_EQ(picker.shownCount, archive::kForeignStates);
            EXPECT_EQ(text(*p, 21), c.code);
            EXPECT_EQ(text(*p, 18), c.name);
        }
    }
}

}  // namespace
