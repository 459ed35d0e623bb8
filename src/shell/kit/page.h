#pragma once
// The data-entry page: one set of handlers that every page shares (box entry
// with help in the status bar, page keys, key filter, box exit with pad,
// save with confirmation, quick save, record stepping). A page declares its
// boxes as data and supplies only its reader, its save and its own checks.
#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QStatusBar;
class QToolButton;
class QAbstractButton;

namespace kit {

struct BoxSpec {
    int index;         // index in the box array Tx
    QString label;     // accessible name
    QRect place;       // pixels
    int width = 0;     // most characters typed; the pad width (0: none)
    int field = 0;     // slot of the field table it shows (0: none)
    QString help;      // status-bar help (empty: none, the previous stays)
    bool readOnly = false;
};

enum class BoxEntry { Help, Plain };
enum class PageKeys {
    None,           // no key handling: Esc, Enter and Up do nothing special
    Full,           // Esc closes, Enter next box, Up previous box
    FullQuickSave,  // the same, and F9 saves at once
    Short,          // Esc only
    Escape,         // Esc only, except in one box
    EscapeUp,       // Esc closes, Up previous box; Enter and F9 do nothing
};

struct Variant {
    BoxEntry entry = BoxEntry::Help;
    PageKeys keys = PageKeys::Full;
    int noEscapeBox = -1;  // the box where Esc does nothing (PageKeys::Escape)
    bool padOnExit = false;
    bool digitFilter = false;  // only "." and digits can be typed
};

class Page : public QDialog {
    Q_OBJECT
public:
    Page(QWidget* parent, const QString& name, const QString& caption, QSize size, Variant variant,
         std::vector<BoxSpec> boxes);

    QLineEdit* box(int index) const;
    bool hasBox(int index) const { return boxes_.count(index) > 0; }
    std::vector<int> indices() const;
    // Box texts as Windows-1252 bytes, and back (NUL shows as a blank).
    std::string text(int index) const;
    void setText(int index, const std::string& bytes);
    QStatusBar* statusBar() const { return status_; }

    // Every box with a field from the field table, as stored.
    void showFields();
    // Every box with a field back into the field table, trimmed and padded to
    // its width.
    void takeFields();

    // The handlers, callable from tests and from the page's buttons.
    void enterBox(int index);
    bool leaveBox(int index);
    void pageKey(int index, int key);
    void saveWithConfirmation();
    void quickSave();
    void escape();  // closes every open file and the page

    // The page's reader says whether the record was read; a page never saves
    // over a record it could not read.
    void setRecordRead(bool ok) { recordRead_ = ok; }
    bool recordRead() const { return recordRead_; }

    // Counter stepping: the record after `delta`, kept between 1 and the limit
    // (and never below 1 when the limit is).
    static int step(int current, int delta, int limit);

    // Buttons of the page made with the widget helpers; the save button runs
    // save with confirmation when `confirm` is true, the page's save otherwise.
    QToolButton* addSaveButton(const QRect& place, bool confirm = true);

protected:
    // The page's own routines.
    virtual void reader() {}
    virtual void save() {}
    // Checks of a box when it is left; false puts the focus back in the box.
    virtual bool checkBox(int /*index*/) { return true; }
    // After a confirmed save (registry pages move the focus to recos).
    virtual void afterSave() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

    Variant variant_;

private:
    struct Box {
        BoxSpec decl;
        QLineEdit* edit;
    };
    std::map<int, Box> boxes_;
    QStatusBar* status_ = nullptr;
    bool recordRead_ = true;
    bool inExit_ = false;  // a check's message box or focus return is not a new exit
    bool closing_ = false;
    int lastEntered_ = -1000000;
    void focusBox(int index);
    void runSave();
};

// Shows a window modal; tests replace it to see which window would open.
void showModal(QDialog& dialog);
void setModalHook(std::function<void(QDialog&)> hook);

}  // namespace kit
