#!/usr/bin/env bash
# Builds the tray tests alone with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them: the menu and the component may each go first.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_BUILD_GUI=OFF -DTW_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"${JOBS:-2}" --target tray_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ./build-asan/tests/tray_tests "$@"
