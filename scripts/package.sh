#!/usr/bin/env bash
# Builds the release packages into dist/ (TW_DIST_DIR elsewhere): the Debian
# package, the Windows installer and the Windows zip, all of the version in
# CMakeLists.txt. Installs what is missing first (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/test_lib.sh
./scripts/setup.sh
dist=${TW_DIST_DIR:-dist}

# Only the program, in the test runs' build folders: after ./test.sh there is
# nothing left to build. A folder configured already is not configured again
# (a test may be reading it); its build runs CMake again when a file changed.
tw_configure linux
cmake --build --preset linux-program -j"${JOBS:-$(nproc)}"
tw_configure win32
cmake --build --preset win32-program -j"${JOBS:-$(nproc)}"

# dist/ holds the packages of one version.
mkdir -p "$dist"
rm -f "$dist"/tindlewick_*.deb "$dist"/tindlewick-*-win32-setup.exe "$dist"/tindlewick-*-win32.zip
./scripts/package_deb.sh build "$dist" >/dev/null
./scripts/package_win32.sh build-win32 "$dist"
version=$(cat build/version.txt)
[ "$(cat build-win32/version.txt)" = "$version" ]
cd "$dist"
ls -l "tindlewick_${version}_$(dpkg --print-architecture).deb" "tindlewick-$version-win32-setup.exe" \
  "tindlewick-$version-win32.zip"
