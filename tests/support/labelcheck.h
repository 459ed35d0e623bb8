#pragma once
// The labels of a shown window in the font in use: each text fits its place
// (or is elided, the whole text in its tooltip), in 8 points or more, and no
// control starts inside a label on its row.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace testing_support {

inline void expectLabelsFit(const QWidget& window) {
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l->isHidden()) continue;
        SCOPED_TRACE(l->text().toStdString());
        const QFontMetrics fm(l->font());
        EXPECT_GE(QFontInfo(l->font()).pointSizeF(), 7.99);
        for (const QString& line : l->text().split(QLatin1Char('\n')))
            EXPECT_LE(fm.horizontalAdvance(line), l->contentsRect().width());
        EXPECT_LE(fm.tightBoundingRect(l->text()).height(), l->contentsRect().height());
        if (!l->toolTip().isEmpty()) {
            EXPECT_NE(l->toolTip(), l->text());
        }
        const QRect r = l->geometry();
        for (const QObject* o : l->parentWidget()->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || w == l || w->isHidden() || w->isWindow()) continue;
            if (!qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QLabel*>(w) &&
                !qobject_cast<const QComboBox*>(w) && !qobject_cast<const QAbstractButton*>(w))
                continue;
            const QRect g = w->geometry();
            const bool startsInside = g.left() > r.left() && g.left() <= r.right();
            const int shared = std::min(g.bottom(), r.bottom()) - std::max(g.top(), r.top()) + 1;
            const bool sameRow = shared * 3 >= std::min(g.height(), r.height());
            EXPECT_FALSE(startsInside && sameRow) << w->objectName().toStdString() << " "
                                                  << w->accessibleName().toStdString();
        }
    }
}

}  // namespace testing_support
