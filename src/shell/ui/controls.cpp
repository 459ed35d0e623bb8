/*
 * Builds the picture buttons the windows share and a command button that breaks its caption at
 * blanks to fit its width.
 */
#include "shell/ui/controls.h"

#include <QFontMetrics>
#include <QStringList>

#include "shell/kit/widgets.h"

namespace shell {

QToolButton* magnifier(QWidget* parent, const QString& name, const QString& tooltip, const QRect& place) {
    return kit::makePictureButton(parent, name, tooltip, QStyle::SP_FileDialogContentsView, place);
}

QToolButton* closeButton(QWidget* parent, const QString& name, const QString& tooltip, const QRect& place) {
    // The tooltip text itself picks the icon: exactly kBackTip gives the arrow, any other text the
    // home picture.
    const QStyle::StandardPixmap icon =
        tooltip == QLatin1String(kBackTip) ? QStyle::SP_ArrowBack : QStyle::SP_DirHomeIcon;
    QToolButton* b = kit::makePictureButton(parent, name, tooltip, icon, place);
    // The window is looked up now, not at the click, so the parent must already stand in its final
    // window.
    QObject::connect(b, &QToolButton::clicked, parent->window(), &QWidget::close);
    return b;
}

QPushButton* wrappedButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    QPushButton* b = kit::makeButton(parent, name, caption, place);
    const QFontMetrics fm(b->font());
    const int room = place.width() - 16;
    if (fm.horizontalAdvance(caption) <= room) return b;
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the room still gets a line of its own: the test for an empty line
        // keeps a blank line from being put before it.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    b->setText(lines.join(QLatin1Char('\n')));
    return b;
}

}  // namespace shell
