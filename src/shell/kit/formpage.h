#pragma once
// A page over a record of the company file whose logic keeps the boxes as
// texts: a struct P with `tx` (shell::Boxes) and `readOk` (the record was
// read, so the page may save over it), and free routines that load it, check
// a box, apply a pick and save it. The window mirrors the texts to and from
// its boxes around each of them:
//     open(loadPage);                          // in the constructor, last
//     checkBox(i): return leaveWith(leaveBox, i, {i, ...boxes it may change});
//     pick:        pickWith(buildPick, applyChoice, "Command1", {9});
//     save():      saveWith(savePage);         // "Memorizzazione effettuata"
// A pick is two halves of logic around the picker: the build fills the pick
// list, the window shows it, and the apply is given the choice (the row
// confirmed, or nothing after a cancel):
//     void buildPick();
//     bool applyChoice(P&, const store::Picked&);
// A page that cannot open (no set to work on) calls refuse() instead.
// The load and the save are given the save part of the window's box rows
// (boxRows(): each box's entry, rule and kind) beside the texts:
//     void loadPage(P&, std::span<const shell::BoxRow>);
//     bool savePage(P&, std::span<const shell::BoxRow>);
// so the logic shows its table in the boxes and puts them back with
// shell::showBoxes and shell::saveBoxes, the routines of every page, and
// calls no window.
#include <initializer_list>
#include <string>

#include "platform/messages.h"
#include "shell/kit/page.h"
#include "shell/kit/picker.h"
#include "shell/pagemodel.h"

namespace kit {

inline constexpr const char* kSavedMessage = "Memorizzazione effettuata";

// Today as ddmmyyyy, for the date buttons.
std::string todayText();

// The page's boxes into the texts, and back (only the listed ones when given).
void pullBoxes(const Page& page, shell::Boxes& tx);
void pushBoxes(Page& page, const shell::Boxes& tx);
void pushBoxes(Page& page, const shell::Boxes& tx, std::initializer_list<int> only);

template <class P>
class FormPage : public Page {
protected:
    using Page::Page;

    // The page load, once the window's widgets stand; all boxes shown.
    template <class Load>
    void open(Load load) {
        load(page_, boxRows());
        push();
        forgetEdits();
    }
    void pull() { pullBoxes(*this, page_.tx); }
    void push() {
        pushBoxes(*this, page_.tx);
        // A page never saves over a record it could not read.
        setRecordRead(mayWrite());
        pushed();
    }
    // The boxes listed shown again; all of them (push) when none is listed.
    void show(std::initializer_list<int> shown) {
        if (shown.size() == 0) {
            push();
        } else {
            pushBoxes(*this, page_.tx, shown);
        }
    }
    // Whether the save may write: the record was read.
    virtual bool mayWrite() const { return page_.readOk; }
    // After every push: what the page shows beside its boxes.
    virtual void pushed() {}

    // A box exit through the page's rule; the boxes it may change shown again.
    template <class Leave>
    bool leaveWith(Leave leave, int index, std::initializer_list<int> shown) {
        pull();
        const bool ok = leave(page_, index);
        show(shown);
        return ok;
    }
    // A list of the page: built, shown, its choice put into the boxes; after
    // a cancel the focus goes back to the list's button, when one is named.
    template <class Build, class Apply>
    bool pickWith(Build build, Apply apply, const char* button, std::initializer_list<int> shown) {
        build();
        const store::Picked choice = pickFromList(this);
        pull();
        if (!apply(page_, choice)) {
            if (button)
                if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(button))) w->setFocus();
            return false;
        }
        show(shown);
        return true;
    }
    // The CU chooser; after a choice the page reloaded on the chosen set.
    template <class Reload>
    bool chooseWith(Reload reload) {
        if (!chooseCu(this)) return false;
        pull();
        reload(page_);
        push();
        forgetEdits();
        return true;
    }
    // The save; the success message only when every write succeeded, the
    // boxes then showing what was stored.
    template <class Save>
    void saveWith(Save save, const std::string& title = platform::kTitle) {
        pull();
        if (!save(page_, boxRows())) return;
        push();
        showSaved();
        pull();
        platform::notice(kSavedMessage, title);
    }

    P page_{};
};

}  // namespace kit
