#pragma once
// Controls the shell windows share: the magnifier that runs the CU chooser
// over the list picker and the buttons that close a window.
#include <QPushButton>
#include <QToolButton>

#include "shell/chooser.h"

namespace shell {

inline constexpr const char* kBackTip = "Indietro";
inline constexpr const char* kMainMenuTip = "Torna al Menu' principale";

// Magnifier picture button.
QToolButton* magnifier(QWidget* parent, const QString& name, const QString& tooltip, const QRect& place);
// "Indietro" and "Torna al Menu' principale" both close the window the
// button stands in; the one that opened it is then in front again.
QToolButton* closeButton(QWidget* parent, const QString& name, const QString& tooltip, const QRect& place);

// A command button whose caption is broken over lines where it does not fit
// on one, as the captions of the menus need; its accessible name stays the
// caption.
QPushButton* wrappedButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place);

}  // namespace shell
