#pragma once
// The lists of a page as the keys pass them: whatever row a list shows, the
// focus leaving it (Tab) or Enter in it never puts a code into its box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <map>
#include <string>

#include "shell/kit/page.h"
#include "store/text.h"

namespace testing_support {

// Without outer blanks: the box the Tab reaches is trimmed on entry.
inline std::map<int, std::string> boxTexts(const kit::Page& page) {
    std::map<int, std::string> t;
    for (int i : page.indices()) t[i] = store::trim(page.text(i));
    return t;
}

inline void expectListsRewriteNoBox(kit::Page& page) {
    const auto lists = page.findChildren<QComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    for (QComboBox* list : lists) {
        for (int row = -1; row < list->count(); ++row) {
            SCOPED_TRACE(list->objectName().toStdString() + " showing row " + std::to_string(row));
            list->setEditText(row < 0 ? QString() : list->itemText(row));
            const auto before = boxTexts(page);
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(list, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(boxTexts(page), before);
            EXPECT_FALSE(list->hasFocus());
        }
    }
}

}  // namespace testing_support
