#pragma once
// The list picker: shows pick-list rows 1 to pick count of the shared state
// and leaves the choice there (result flag, chosen text, chosen index).
#include <QDialog>

#include "store/state.h"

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

// Shows the picker modal over the shared pick list. Tests replace it with a
// hook that sets the shared result as a user would.
void showPicker(QWidget* parent);
void setPickerHook(store::ShowPicker hook);
// The picker over `owner`, for the logic that shows it.
store::ShowPicker pickerOver(QWidget* owner);

}  // namespace kit
