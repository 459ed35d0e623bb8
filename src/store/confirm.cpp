/*
 * Asks one fixed question under a title naming a deletion or a change and returns the answer.
 */
#include "store/confirm.h"

#include "platform/messages.h"

namespace store {
namespace {
bool confirm(const char* title) { return platform::ask("Conferma ", title); }
}  // namespace

bool confirmDelete() { return confirm("Cancella dati"); }
bool confirmModify() { return confirm("Modifica dei dati"); }

}  // namespace store
