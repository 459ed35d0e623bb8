#include "store/confirm.h"

#include <cmath>

#include "platform/messages.h"
#include "store/state.h"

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

double rounded(double x) {
    // Each step is stored back into the double, as the amounts always were.
    volatile double v = x;
    v = v * 1000;
    v = std::floor(v + 0.499);
    v = v / 1000;
    v = v * 100;
    v = std::floor(v + 0.499);
    v = v / 100;
    return v;
}

void roundAmount() { shared().roundedAmount = rounded(shared().roundedAmount); }

}  // namespace store
