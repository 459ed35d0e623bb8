#!/usr/bin/env bash
# Configures and builds into build/ (safe to run again); arguments go to the
# configuration (e.g. -DTRESKO_WERROR=OFF, which the build folder then keeps).
# A new build folder is configured as the test command needs it, every
# compiler warning an error (TRESKO_WERROR), so that the program and the tests
# share one build whichever command comes first. A folder configured already
# is configured again only when arguments are given (or its configuration
# stopped half-way); the build itself configures it again when a
# CMakeLists.txt changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh"
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESKO_WERROR=ON "$@"
elif (($#)) || { [ ! -f "$here/build/build.ninja" ] && [ ! -f "$here/build/Makefile" ]; }; then
  cmake -S "$here" -B "$here/build" "$@"
fi
cmake --build "$here/build" --parallel "$(nproc)"
