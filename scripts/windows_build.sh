#!/usr/bin/env bash
# Builds the 32-bit Windows program build-win32/tindlewick.exe and its tests
# with MinGW-w64 (installing what is missing first).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/test_lib.sh
./scripts/setup.sh
tw_configure win32
cmake --build --preset win32 -j"${JOBS:-$(nproc)}"
