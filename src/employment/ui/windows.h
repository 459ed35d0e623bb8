#pragma once

namespace employment {

// datibonus, by name.
void registerWindows();

}  // namespace employment
