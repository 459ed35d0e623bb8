// Every window of the program as it first shows over a set with a payee:
// what a user reads and what assistive technology names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#include "app/wiring.h"
#include "archive/files.h"
#include "shell/archives.h"
#include "shell/kit/page.h"
#include "shell/kit/windows.h"
#include "store/state.h"
#include "support/fakes.h"

namespace {

struct EveryWindow : ::testing::Test {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    QWidget owner;
    EveryWindow() {
        app::registerAllWindows();
        shell::createArchiveSet("1", {"3", "50", "50", "100"});
        store::shared().currentCuCode = "1";
        archive::writeCurrentCodeFile();
        kit::setModalHook([](QDialog&) {});
    }
    ~EveryWindow() override { kit::setModalHook({}); }

    // Each window that opens, shown, to `check`.
    template <class Check>
    void forEachWindow(Check check) {
        for (const std::string& name : kit::windowNames()) {
            SCOPED_TRACE(name);
            std::unique_ptr<QDialog> w = kit::makeWindow(name, &owner);
            if (!w) continue;
            w->show();
            QApplication::processEvents();
            if (w->isVisible()) check(*w, name);
            w->close();
        }
    }
};

// Also where the desktop's own font is larger than the platform's default.
TEST_F(EveryWindow, EveryLabelReadsWholeInEightPointsOrMore) {
    const QFont platformFont = QApplication::font();
    for (int desktopPoints : {0, 11}) {
        SCOPED_TRACE(desktopPoints);
        if (desktopPoints) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), desktopPoints));
        int windows = 0;
        forEachWindow([&windows](QDialog& w, const std::string&) {
            ++windows;
            for (const QLabel* l : w.findChildren<QLabel*>()) {
                if (l->text().isEmpty() || !l->isVisibleTo(&w)) continue;
                SCOPED_TRACE(l->text().toStdString());
                EXPECT_GE(QFontInfo(l->font()).pointSizeF(), 7.99);
                EXPECT_FALSE(l->property("fullText").isValid()) << "cut short";
            }
        });
        EXPECT_GE(windows, 30);
    }
    QApplication::setFont(platformFont);
}

TEST_F(EveryWindow, EveryBoxAndTheEditorOfEveryListHasAnAccessibleName) {
    forEachWindow([](QDialog& w, const std::string&) {
        for (const QLineEdit* e : w.findChildren<QLineEdit*>()) {
            SCOPED_TRACE(e->objectName().toStdString());
            EXPECT_FALSE(e->accessibleName().isEmpty());
        }
        for (const QComboBox* c : w.findChildren<QComboBox*>()) EXPECT_FALSE(c->accessibleName().isEmpty());
    });
}

}  // namespace
