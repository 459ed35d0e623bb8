#pragma once

namespace family {

// familiari and datiprev, by name.
void registerWindows();

}  // namespace family
