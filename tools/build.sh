#!/usr/bin/env bash
# Configures and builds into build/ (safe to run again); arguments go to the
# configuration (e.g. -DTRESKO_WERROR=ON, which the build folder then keeps).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$here/build" --parallel "$(nproc)"
