#pragma once
// What the three frontespizio windows share: their page's boxes mirrored to
// and from its logic, the opening that refuses without a set, the box exit
// and the save over the page's own routines.
#include <initializer_list>

#include "header/frontpages.h"
#include "header/ui/pagetools.h"
#include "m770/frontespizio.h"
#include "platform/messages.h"
#include "shell/kit/page.h"

namespace m770 {

template <class P>
class FrontWindow : public kit::Page {
public:
    // No set to work on: the user was told, and the window is not shown.
    bool refused() const { return refused_; }

protected:
    using kit::Page::Page;

    // The page load, once the window's widgets stand.
    void open(void (*load)(P&)) {
        if (!openDeclarationSet()) {
            refused_ = true;
            return;
        }
        load(page_);
        push();
    }
    void pull() { header::pullBoxes(*this, page_.tx); }
    void push() {
        header::pushBoxes(*this, page_.tx);
        // A page never saves over records it could not read.
        setRecordRead(page_.readOk);
    }
    // A box exit through the page's rule; the boxes it may change shown again.
    bool leaveWith(bool (*leave)(P&, int), int index, std::initializer_list<int> shown) {
        pull();
        const bool ok = leave(page_, index);
        header::pushBoxes(*this, page_.tx, shown);
        return ok;
    }
    // A list of the page: built, shown, its choice put into the boxes; after
    // a cancel the focus goes back to the list's button.
    bool pickWith(void (*build)(), bool (*apply)(P&), const char* button, std::initializer_list<int> shown) {
        build();
        header::pickFromList(this);
        pull();
        if (!apply(page_)) {
            findChild<QWidget*>(QString::fromLatin1(button))->setFocus();
            return false;
        }
        header::pushBoxes(*this, page_.tx, shown);
        return true;
    }
    // The success message only when every write succeeded.
    void saveWith(bool (*save)(P&)) {
        pull();
        const bool saved = save(page_);
        push();
        if (saved) platform::notice(header::kSavedMessage);
    }

    P page_;

private:
    bool refused_ = false;
};

}  // namespace m770
