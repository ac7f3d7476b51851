#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test;
# then the same tests again under the sanitizers (scripts/sanitize.sh), unless
# TW_SKIP_SANITIZERS=1. Arguments go to both ctest runs.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
status=0
(cd build && ctest --output-on-failure --timeout 600 "$@") || status=$?
if [ "${TW_SKIP_SANITIZERS:-0}" != 1 ]; then
  ./scripts/sanitize.sh "$@" || status=$?
fi
# The 32-bit Windows program, its tests run under Wine.
./scripts/windows_test.sh || status=$?
exit $status
