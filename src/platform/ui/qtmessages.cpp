#include "platform/ui/qtmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/codec.h"

namespace platform {
namespace {

void show(QMessageBox::Icon icon, const std::string& text, const std::string& title,
          const std::string& details = std::string()) {
    QMessageBox box(icon, decode(title), decode(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Plain text too, behind the box's own button.
    if (!details.empty()) box.setDetailedText(decode(details));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void QtMessages::notice(const std::string& text, const std::string& title) { show(QMessageBox::NoIcon, text, title); }

void QtMessages::critical(const std::string& text, const std::string& title) {
    show(QMessageBox::Critical, text, title);
}

void QtMessages::criticalWithDetails(const std::string& text, const std::string& details, const std::string& title) {
    show(QMessageBox::Critical, text, title, details);
}

bool QtMessages::ask(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, decode(title), decode(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QString::fromUtf8("Sì"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace platform
