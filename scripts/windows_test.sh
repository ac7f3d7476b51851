#!/usr/bin/env bash
# Builds the Windows program and runs its tests under Wine (the unit tests as
# Windows programs, the end-to-end scripts under Xvfb). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/test_lib.sh
. scripts/windows_env.sh
# Built before taking the prefix's lock (not again once it is held).
[ "${TW_WINE_LOCKED:-}" = "$WINEPREFIX" ] || ./scripts/windows_build.sh
tw_wine_exclusive "$PWD/scripts/windows_test.sh" "$@"
export TW_WIN32_BUILD="$PWD/build-win32"
trap 'wineserver -k 2>/dev/null || true' EXIT
tw_wine_prefix
tw_wine_warm
cd build-win32
# One at a time: every test runs in the one Wine session of the prefix, and
# the end-to-end scripts restart it.
tw_ctest windows --timeout 600 "$@"
