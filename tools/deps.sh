#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
# zlib1g-dev: the PDF writer checks the templates' page contents with zlib's
# decoder (its own pages go through libdeflate); the platform tests make
# templates compressed with zlib.
# dpkg-dev and file: `cpack -G DEB` reads the libraries the program links with
# dpkg-shlibdeps, and finds the programs among the files with file;
# desktop-file-utils: the tests validate the menu entry an install lays out;
# clang-format-14: the tests check the code's style with this major version,
# whose output differs from other releases'.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libqpdf-dev libdeflate-dev zlib1g-dev qpdf
          poppler-utils fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev locales qt6-translations-l10n
          dpkg-dev file desktop-file-utils clang-format-14)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  # Through env, so that sudo (which resets the environment) hands it on.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
