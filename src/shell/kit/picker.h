#pragma once
// The list picker: shows pick-list rows 1 to pick count of the shared state
// and leaves the choice there (result flag, chosen text, chosen index). The
// window shows it between the two halves of the logic's pick: the logic fills
// the list, the window gives the logic the choice pickFromList returns.
#include <QDialog>
#include <functional>

#include "store/picklist.h"

class QListWidget;
class QLineEdit;

namespace kit {

class scrol final : public QDialog {
    Q_OBJECT
public:
    explicit scrol(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    void select(int row);  // 1-based, as a click on the row
    void confirm();        // Command3
    void cancel();         // Command1

protected:
    void reject() override;  // the window's close control cancels
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    QLineEdit* text1_;
    int selectedRow_ = 0;  // 1-based; 0 while no row is selected
};

// The picker shown modal over the shared pick list as it stands; the row
// confirmed, or nothing after a cancel (a picker closed without a word counts
// as one).
store::Picked pickFromList(QWidget* parent);
// The CU chooser's list (every present archive set) in the picker.
store::Picked pickCu(QWidget* parent);
// The CU chooser: on a choice the chosen code becomes current and true comes
// back; a cancel changes nothing.
bool chooseCu(QWidget* parent);

// Tests replace the dialog with a hook that leaves the shared result as a
// user would; an empty hook brings the dialog back.
using PickerHook = std::function<void()>;
void setPickerHook(PickerHook hook);

}  // namespace kit
