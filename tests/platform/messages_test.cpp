// The message interface: details behind a critical box, held as the other
// messages are, and shown by the Qt box as its plain detailed text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/codec.h"
#include "platform/messages.h"
#include "platform/ui/qtmessages.h"
#include "support/fakes.h"

namespace {

using testing_support::Shown;

TEST(Messages, HeldMessagesKeepTheDetailsOfACriticalBox) {
    testing_support::RecordingMessages msgs;
    {
        platform::HeldMessages held;
        platform::criticalWithDetails("due righe", "riga 1\nriga 2", "Accesso");
        platform::critical("una riga", "Accesso");
        EXPECT_TRUE(msgs.shown.empty());
    }
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].kind, Shown::Critical);
    EXPECT_EQ(msgs.shown[0].text, "due righe");
    EXPECT_EQ(msgs.shown[0].details, "riga 1\nriga 2");
    EXPECT_EQ(msgs.shown[1].details, "");
}

TEST(Messages, TheQtBoxShowsTheDetailsAsPlainText) {
    QString text, details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box is modal: read it once it shows, then close it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                text = box->text(), details = box->detailedText(), icon = box->icon();
                box->accept();
            }
    });
    platform::QtMessages().criticalWithDetails("Il valore <b>", "riga 1\nriga \xE8", "Accesso");
    EXPECT_EQ(text, QStringLiteral("Il valore <b>"));
    EXPECT_EQ(details, platform::decode("riga 1\nriga \xE8"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
