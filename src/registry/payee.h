#pragma once
// What the two registry pickers share.
#include "shell/chooser.h"

namespace registry {

// The list picker shown modal over the shared pick list: the windows pass
// the real dialog, tests a script.
using shell::ShowPicker;

}  // namespace registry
