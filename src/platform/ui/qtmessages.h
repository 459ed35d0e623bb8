#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <QStringList>

#include "platform/messages.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;

namespace platform {

// Message boxes of Qt: plain text, Italian buttons, Esc on a question means No.
class QtMessages final : public Messages {
public:
    void notice(const std::string& text, const std::string& title) override;
    void critical(const std::string& text, const std::string& title) override;
    void criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                             const LineCut& cut, const std::string& title) override;
    bool ask(const std::string& text, const std::string& title) override;
};

// The box every message shows in: a title, an icon, a plain text and the
// buttons, as a QMessageBox shows them, with details behind a button of
// their own. It stays within the screen's room (platform::screenRoom): a text
// taller than the room scrolls within the box, and so do the details once
// shown; a text that lists the lines of its details is cut instead, to the
// whole lines that fit. Assistive technology meets it as it meets a
// QMessageBox: an alert, named by its title, whose value is the text shown.
class MessageBox final : public QDialog {
    Q_OBJECT
public:
    enum class Icon { None, Critical, Question };
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr);

    // Details behind a button of the box; `text` lists their first lines and
    // ends with `ending`, and is cut as `cut` says where it does not fit.
    void setDetails(const QString& details, const QString& ending, const LineCut& cut);
    // A button of the box, in its role's place; the first is the default.
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
    // The button Esc (or closing the box) answers with.
    void setEscapeButton(QPushButton* button) { escape_ = button; }
    // The button that closed the box.
    QPushButton* clickedButton() const { return clicked_; }

    Icon icon() const { return icon_; }
    // The text the box shows: the one given, or its cut.
    QString text() const;
    QString details() const { return details_; }
    QPushButton* detailsButton() const { return toggle_; }
    // The details' text, shown or not; null without details.
    QTextEdit* detailsText() const { return detailsText_; }

    void setVisible(bool visible) override;
    // Closed as by Esc: answered with the escape button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggleDetails();
    // The order Tab goes round the box's stops in, details shown or hidden;
    // the button box orders its buttons again whenever it lays them out.
    void chainTabs();
    // The text the room takes, and the heights of what scrolls.
    void fit();
    int textHeight(const QString& text) const;

    Icon icon_;
    QString full_, details_, ending_;
    LineCut cut_;
    QLabel* text_ = nullptr;
    QScrollArea* area_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QTextEdit* detailsText_ = nullptr;
    QPushButton* escape_ = nullptr;
    QPushButton* clicked_ = nullptr;
    int textWidth_ = 0;
    bool fitted_ = false;
};

}  // namespace platform
