#!/usr/bin/env bash
# Builds and starts the program; arguments go to the program (e.g. --root DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/tools/build.sh" >&2
exec "$here/build/src/tresko" "$@"
