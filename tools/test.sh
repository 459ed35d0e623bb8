#!/usr/bin/env bash
# Builds and runs every test, headless: once in the C locale and once more in
# the Italian one of the users' desktops (decimal comma), which the build
# generates into build/locale. The build turns every compiler warning into an
# error (TRESKO_WERROR), so that a new warning stops the suite: a build folder
# that was configured without it is configured again with it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="$here/build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qiE '^TRESKO_WERROR:BOOL=(ON|TRUE|YES|Y|1)$' "$cache"; then
  bash "$here/tools/build.sh" -DTRESKO_WERROR=ON
else
  bash "$here/tools/build.sh"
fi
export QT_QPA_PLATFORM=offscreen
export LOCPATH="$here/build/locale"
if [ ! -f "$LOCPATH/it_IT.UTF-8/LC_NUMERIC" ]; then
  echo "The it_IT.UTF-8 locale could not be made in $LOCPATH" >&2
  exit 1
fi
cd "$here/build"
echo "== Tests in the C locale"
LC_ALL=C LANG=C ctest --output-on-failure --parallel "$(nproc)" --timeout 300
echo "== Tests in the it_IT.UTF-8 locale"
LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 ctest --output-on-failure --parallel "$(nproc)" --timeout 300
