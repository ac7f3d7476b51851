#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && ctest --output-on-failure --timeout 600 "$@")
# The 32-bit Windows program, its tests run under Wine.
./scripts/windows_test.sh
