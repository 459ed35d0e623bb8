#pragma once
// The family and social-security pages' windows, registered by name for the
// employee menu.

namespace family {

// familiari and datiprev.
void registerWindows();

}  // namespace family
