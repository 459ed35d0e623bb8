#include "store/confirm.h"

#include <cmath>

#include "platform/messages.h"
#include "store/state.h"
#include "store/text.h"

namespace store {
namespace {
bool confirm(const char* title) {
    const bool yes = platform::ask("Conferma ", title);
    shared().confirmAnswer = yes ? kYes : kNo;
    return yes;
}
}  // namespace

bool confirmDelete() { return confirm("Cancella dati"); }
bool confirmModify() { return confirm("Modifica dei dati"); }

void roundAmount() { shared().roundedAmount = rounded(shared().roundedAmount); }

}  // namespace store
