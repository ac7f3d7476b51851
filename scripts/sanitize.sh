#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (leak detection on) in build-asan/ and runs it; arguments go to ctest
# (e.g. scripts/sanitize.sh -R tray). Third-party leaks are suppressed by
# tests/sanitizers/lsan.supp; our own never are. The Wine comparison of our
# raster with GDI's (label wine) and the packages (label package) run in the
# normal pass only.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/test_lib.sh
root=$(pwd)
# The flags are the asan preset's (CMakePresets.json).
tw_configure asan
cmake --build --preset asan -j"${JOBS:-$(nproc)}"
# verify_asan_link_order=0: the end-to-end scripts preload libfaketime.
# fast_unwind_on_malloc=0: a library built without frame pointers (a graphics
# driver that Qt loads and unloads again) would end a leak's stack in its
# first frame, which names no module once the library is gone; the slow
# unwinder goes on into the libraries that are still there, so a leak's
# report and its suppression always see who asked. The pass took about as
# long with it as without (about 2 minutes on 15 cores).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:verify_asan_link_order=0:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
tw_ctest sanitizers --timeout 1200 -j2 -LE "^(wine|package)$" "$@"
