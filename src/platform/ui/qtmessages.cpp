#include "platform/ui/qtmessages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>

#include "platform/codec.h"
#include "platform/ui/screenroom.h"

namespace platform {
namespace {

QString detailsButtonText(bool shown) {
    return shown ? QCoreApplication::translate("QMessageBox", "Hide Details...")
                 : QCoreApplication::translate("QMessageBox", "Show Details...");
}

// The picture a QMessageBox shows for the icon, in its size.
QPixmap pictureOf(MessageBox::Icon icon, const QWidget* box) {
    const QStyle::StandardPixmap picture =
        icon == MessageBox::Icon::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxQuestion;
    const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    return box->style()->standardIcon(picture, nullptr, box).pixmap(QSize(size, size), box->devicePixelRatio());
}

// The rows of the box's grid.
enum Row { kTextRow, kButtonRow, kDetailsRow };

// The box as assistive technology meets a message: an alert whose value is
// the text it shows, so that a screen reader reads the message itself and
// not only the focused button. As every window it is named by its title, and
// its children are its widgets, the buttons among them.
class AlertInterface final : public QAccessibleWidget {
public:
    explicit AlertInterface(MessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? static_cast<const MessageBox*>(widget())->text() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* alertOf(const QString&, QObject* object) {
    auto* box = qobject_cast<MessageBox*>(object);
    return box ? new AlertInterface(box) : nullptr;
}

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), icon_(icon), full_(text) {
    // Installed once, before any box is asked for its interface.
    [[maybe_unused]] static const bool alerts = (QAccessible::installFactory(alertOf), true);
    setObjectName(QStringLiteral("message"));
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    // The box is as large as what it shows, which fit() keeps within the room.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    if (icon != Icon::None) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("icon"));
        picture->setPixmap(pictureOf(icon, this));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(picture, kTextRow, 0, Qt::AlignTop);
    }
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("text"));
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(
        Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    text_->setText(text);
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("textArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidget(text_);
    // A stop of Tab where the text scrolls; named as every stop is.
    area_->setAccessibleName(QStringLiteral("Messaggio"));
    grid->addWidget(area_, kTextRow, 1, Qt::AlignLeft | Qt::AlignTop);
    buttons_ = new QDialogButtonBox(this);
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    grid->addWidget(buttons_, kButtonRow, 0, 1, 2);
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* b) {
        if (b == toggle_) {
            toggleDetails();
            return;
        }
        clicked_ = static_cast<QPushButton*>(b);
        accept();
    });
}

void MessageBox::setDetails(const QString& details, const QString& ending, const LineCut& cut) {
    details_ = details;
    ending_ = ending;
    cut_ = cut;
    if (!toggle_) {
        toggle_ = new QPushButton(detailsButtonText(false));
        toggle_->setObjectName(QStringLiteral("detailsButton"));
        // Return on it, as Space, shows or hides the details: it takes the
        // default while it has the focus, which goes back to OK after.
        toggle_->setAutoDefault(true);
        buttons_->addButton(toggle_, QDialogButtonBox::ActionRole);
        detailsText_ = new QTextEdit(this);
        detailsText_->setObjectName(QStringLiteral("details"));
        detailsText_->setAccessibleName(QStringLiteral("Dettagli"));
        detailsText_->setReadOnly(true);
        detailsText_->setAcceptRichText(false);
        // Read by the keys too: the focus goes into it and the arrows scroll.
        detailsText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        detailsText_->setFocusPolicy(Qt::StrongFocus);
        // Tab leaves it, as it leaves every other stop of the box.
        detailsText_->setTabChangesFocus(true);
        detailsText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        detailsText_->hide();
        static_cast<QGridLayout*>(layout())->addWidget(detailsText_, kDetailsRow, 0, 1, 2);
    }
    detailsText_->setPlainText(details);
}

QPushButton* MessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role) {
    auto* b = buttons_->addButton(text, role);
    b->setObjectName(text);
    bool first = true;
    for (QAbstractButton* other : buttons_->buttons())
        if (other != b && other != toggle_) first = false;
    if (first) b->setDefault(true);
    return b;
}

QString MessageBox::text() const { return text_->text(); }

int MessageBox::textHeight(const QString& text) const {
    text_->setText(text);
    return text_->wordWrap() ? text_->heightForWidth(textWidth_) : text_->sizeHint().height();
}

void MessageBox::fit() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const QSize room = screenRoom(this).value_or(QSize(1024, 768));
    const QMargins m = grid->contentsMargins();
    const QWidget* picture = findChild<QLabel*>(QStringLiteral("icon"));
    const int iconColumn = picture ? picture->sizeHint().width() + std::max(0, grid->horizontalSpacing()) : 0;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int spacing = std::max(0, grid->verticalSpacing());
    const bool detailsShown = detailsText_ && !detailsText_->isHidden();
    // What the box takes beside the text (and the details, once shown).
    const int aside = m.top() + m.bottom() + buttons_->sizeHint().height() + spacing;
    const int textRoom = std::max(room.height() - aside, text_->fontMetrics().lineSpacing());

    if (!fitted_) {
        // As wide as a QMessageBox: its text wraps at half the room, at most
        // 500 pixels for the box, or at its longest word.
        const int soft = std::min(room.width() / 2, 500) - m.left() - m.right() - iconColumn;
        const int hard = room.width() - m.left() - m.right() - iconColumn - scrollBar;
        text_->setText(full_);
        text_->setWordWrap(false);
        textWidth_ = text_->sizeHint().width();
        if (textWidth_ > soft) {
            text_->setWordWrap(true);
            textWidth_ = std::max(soft, std::min(text_->minimumSizeHint().width(), hard));
        }
        QString shown = full_;
        // A list too tall for the room: as many whole lines as fit, then how
        // many more, then its ending.
        const QStringList lines = details_.split(QLatin1Char('\n'));
        const qsizetype most = std::min(static_cast<qsizetype>(cut_.most), lines.size() - 1);
        if (textHeight(full_) > textRoom && !cut_.more.empty() && most >= 1) {
            for (qsizetype k = most; k >= 1; --k) {
                shown = lines.mid(0, k).join(QLatin1Char('\n')) + QLatin1Char('\n') + decode(cut_.more) +
                        QString::number(lines.size() - k) + ending_;
                if (textHeight(shown) <= textRoom) break;
            }
        }
        text_->setText(shown);
        fitted_ = true;
    }

    const int textWanted = textHeight(text_->text());
    int textShown = std::min(textWanted, textRoom);
    int detailsShownHeight = 0;
    int contentWidth = std::max(iconColumn + textWidth_, buttons_->sizeHint().width());
    if (detailsShown) {
        const int frame = 2 * detailsText_->frameWidth();
        detailsText_->document()->setTextWidth(contentWidth - frame - scrollBar);
        const int wanted = static_cast<int>(detailsText_->document()->size().height()) + frame;
        const int budget = textRoom - spacing;
        if (textWanted + wanted <= budget) {
            detailsShownHeight = wanted;
        } else {
            // Both scroll, the details taking at least half of the room.
            detailsShownHeight = std::min(wanted, std::max(budget - textWanted, budget / 2));
            textShown = std::min(textWanted, budget - detailsShownHeight);
        }
    }
    const bool scrolls = textShown < textWanted;
    text_->setFixedSize(textWidth_, textWanted);
    area_->setFixedSize(textWidth_ + (scrolls ? scrollBar : 0), textShown);
    area_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A text that scrolls is reached by the keys too.
    area_->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    if (detailsShown) {
        contentWidth = std::max(iconColumn + area_->width(), buttons_->sizeHint().width());
        detailsText_->setFixedSize(contentWidth, detailsShownHeight);
    }
    grid->activate();
}

void MessageBox::setVisible(bool visible) {
    // Fitted before it is placed, so that it is placed at its size.
    if (visible && !fitted_) fit();
    QDialog::setVisible(visible);
}

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    chainTabs();
    for (QAbstractButton* b : buttons_->buttons())
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault()) p->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void MessageBox::reject() {
    clicked_ = escape_;
    QDialog::reject();
}

void MessageBox::chainTabs() {
    if (!toggle_) return;
    // The button box hands the focus to its first button: as a stop of its
    // own it would send Tab there from wherever it stands in the round.
    buttons_->setFocusProxy(nullptr);
    QList<QWidget*> order{toggle_};
    QList<QWidget*> others;  // the other buttons, as the box lays them out
    for (int i = 0; i < buttons_->layout()->count(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(buttons_->layout()->itemAt(i)->widget()); b && b != toggle_)
            others << b;
    // Shown, the details follow their button, so that the keys reach the
    // whole list, then OK and the text; hidden, the round stays the one a
    // box has without them: the details button, the text, OK.
    if (!detailsText_->isHidden())
        order << detailsText_ << others << area_;
    else
        order << area_ << others;
    // Only what takes the focus: a text that does not scroll takes none.
    order.removeIf([](const QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MessageBox::toggleDetails() {
    const bool show = detailsText_->isHidden();
    detailsText_->setVisible(show);
    toggle_->setText(detailsButtonText(show));
    fit();
    chainTabs();
    // Grown downwards, the box moves up as far as it must to stay on its screen.
    if (const QScreen* s = screen(); s && isVisible()) {
        const QRect free = s->availableGeometry();
        const int frameHeight = frameGeometry().height() - geometry().height();
        const int below = frameGeometry().top() + height() + frameHeight - 1 - free.bottom();
        if (below > 0) move(x(), std::max(free.top(), y() - below));
    }
}

namespace {

void show(MessageBox::Icon icon, const std::string& text, const std::string& title,
          const std::string& details = std::string(), const std::string& ending = std::string(),
          const LineCut& cut = {}) {
    MessageBox box(icon, decode(title), decode(text), QApplication::activeWindow());
    // Plain text too, behind the box's own button.
    if (!details.empty()) box.setDetails(decode(details), decode(ending), cut);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void QtMessages::notice(const std::string& text, const std::string& title) {
    show(MessageBox::Icon::None, text, title);
}

void QtMessages::critical(const std::string& text, const std::string& title) {
    show(MessageBox::Icon::Critical, text, title);
}

void QtMessages::criticalWithDetails(const std::string& text, const std::string& details, const std::string& ending,
                                     const LineCut& cut, const std::string& title) {
    show(MessageBox::Icon::Critical, text, title, details, ending, cut);
}

bool QtMessages::ask(const std::string& text, const std::string& title) {
    MessageBox box(MessageBox::Icon::Question, decode(title), decode(text), QApplication::activeWindow());
    QPushButton* yes = box.addButton(QString::fromUtf8("Sì"), QDialogButtonBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace platform
