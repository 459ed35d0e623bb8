#!/usr/bin/env bash
# The page pool under ThreadSanitizer: configures build-tsan/ with the
# option TRESKO_THREAD_SANITIZER, builds only the pool's test program (a
# program of its own that starts no process, where the sanitizer follows
# every thread) and runs it; any finding fails it. Not part of tools/test.sh.
# Arguments go to the test program (e.g. --gtest_repeat=20).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/deps.sh"
if [ ! -f "$here/build-tsan/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESKO_THREAD_SANITIZER=ON \
    -DTRESKO_BENCHMARKS=OFF -DTRESKO_WERROR=ON
fi
cmake --build "$here/build-tsan" --parallel "$(nproc)" --target test_pagepool
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
# The sanitizer's shadow memory needs the fixed layout of a process without
# address randomization, which newer kernels' wider randomization breaks.
run=("$here/build-tsan/tests/test_pagepool" "$@")
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R "${run[@]}")
fi
"${run[@]}"
