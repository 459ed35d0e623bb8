#pragma once
// The main window: first and last window of every run; its menus open every
// other window modal over it.
#include <QMainWindow>
#include <functional>
#include <map>

class QAction;

namespace shell {

class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up (year, extension, data drive) before it is shown.
    explicit frmMain(QWidget* parent = nullptr);

    using Opener = std::function<void(QWidget* owner)>;
    // Gives a menu entry its window; entries without one stay disabled.
    void setOpener(const QString& entry, Opener open);
    QAction* entry(const QString& name) const;

private:
    std::map<QString, QAction*> entries_;
};

}  // namespace shell
