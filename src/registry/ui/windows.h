#pragma once
// The payee registry's windows, registered by name for the menus and for the
// page chains between them.

namespace registry {

// anagrafica1 and anagrafica2 (employee), anagrafica3 and anagrafica4
// (self-employed).
void registerWindows();

}  // namespace registry
