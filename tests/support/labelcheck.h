#pragma once
// The labels of a shown window in the font in use: each text fits its place
// (a wrapped one in the lines it wraps into), in 8 points or more, inside the
// widget it stands in, and no control starts inside a label on its row. Each
// failure names the window and the label.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <string>

#include "shell/kit/page.h"

namespace testing_support {

// The smallest size a label may be in.
inline constexpr double kSmallestLabelPoints = 8;

// A control as a message names it: its name and the label its page
// declares for it (what assistive technology reads where it has none), or a
// label's text.
inline std::string describe(const QWidget* c) {
    if (const auto* l = qobject_cast<const QLabel*>(c)) return "the label \"" + l->text().toStdString() + "\"";
    QString label = c->accessibleName();
    if (const auto* page = qobject_cast<const kit::Page*>(c->window()); page && c->property("boxIndex").isValid()) {
        const int index = c->property("boxIndex").toInt();
        if (page->hasBox(index) && page->box(index) == c) label = page->boxLabel(index);
    }
    return c->objectName().toStdString() + " \"" + label.toStdString() + "\"";
}

inline bool isControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// Two places share a line when they overlap by a third of the lower one's
// height or more; places that only touch share none.
inline bool shareALine(const QRect& a, const QRect& b) {
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 3 >= std::min(a.height(), b.height());
}

// Whether the label's text, in its font, fits inside its place: one line by
// its ink, several by their line spacing, a wrapped text by the lines it
// wraps into.
inline bool textFits(const QLabel& l) {
    const QFontMetrics fm(l.font());
    const int margins = 2 * l.margin() + std::max(0, l.indent());
    const QSize room = l.contentsRect().size() - QSize(margins, 2 * l.margin());
    const QString text = l.text();
    if (l.wordWrap())
        return fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text).height() <= room.height();
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    const int high =
        lines.size() == 1 ? fm.tightBoundingRect(text).height() : fm.lineSpacing() * static_cast<int>(lines.size());
    return widest <= room.width() && high <= room.height();
}

inline void expectLabelsFit(const QWidget& window, const std::string& name = "the window") {
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisibleTo(&window)) continue;
        const std::string named = name + ": " + describe(l);
        if (l->font().pointSizeF() < kSmallestLabelPoints ||
            QFontInfo(l->font()).pointSizeF() < kSmallestLabelPoints - 0.01)
            ADD_FAILURE() << named << " is in " << l->font().pointSizeF() << " points, less than "
                          << kSmallestLabelPoints;
        if (!textFits(*l))
            ADD_FAILURE() << named << " does not fit its place of " << l->width() << " by " << l->height() << " pixels";
        if (!l->toolTip().isEmpty() && l->toolTip() == l->text())
            ADD_FAILURE() << named << " repeats its text in its tooltip";
        const QRect r = l->geometry();
        if (!l->parentWidget()->rect().contains(r)) ADD_FAILURE() << named << " runs past the edge of its window";
        for (const QObject* o : l->parentWidget()->children()) {
            const auto* c = qobject_cast<const QWidget*>(o);
            if (!c || c == l || !c->isVisibleTo(&window) || c->isWindow() || !isControl(c)) continue;
            const QRect g = c->geometry();
            if (g.left() > r.left() && g.left() <= r.right() && shareALine(g, r))
                ADD_FAILURE() << named << " runs into " << describe(c);
        }
    }
}

}  // namespace testing_support
