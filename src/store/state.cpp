/*
 * Holds the one shared state, built on first use; a reset closes the channels before replacing it,
 * ending earlier references.
 */
#include "store/state.h"

#include <memory>

#include "store/recordstore.h"

namespace store {
namespace {
std::unique_ptr<SharedState>& slot() {
    static std::unique_ptr<SharedState> s = std::make_unique<SharedState>();
    return s;
}
}  // namespace

SharedState& shared() { return *slot(); }

void resetShared() {
    closeAllChannels();
    slot() = std::make_unique<SharedState>();
}

}  // namespace store
