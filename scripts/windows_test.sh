#!/usr/bin/env bash
# Builds the Windows program and runs its tests under Wine (the unit tests as
# Windows programs, the end-to-end scripts under Xvfb). Arguments go to ctest;
# when they select no Windows test, nothing is built or run and it passes
# (test.sh hands on its own selection: -R layers leaves this pass nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/test_lib.sh
. scripts/windows_env.sh
# Built before taking the prefix's lock (not again once it is held). The test
# names are known once the folder is configured, before anything is built.
if [ "${TW_WINE_LOCKED:-}" != "$WINEPREFIX" ]; then
  ./scripts/setup.sh
  tw_configure win32
  if [ $# -gt 0 ]; then
    # Configured again first: a test script added since the last build is
    # found by the folder's glob only then.
    cmake build-win32 >/dev/null
    listed=$(cd build-win32 && ctest -N "$@")
    if [ "$(sed -n 's/^Total Tests: //p' <<<"$listed")" = 0 ]; then
      echo "windows: no Windows test matches ($*): none built or run"
      exit 0
    fi
  fi
  ./scripts/windows_build.sh
fi
tw_wine_exclusive "$PWD/scripts/windows_test.sh" "$@"
export TW_WIN32_BUILD="$PWD/build-win32"
trap 'wineserver -k 2>/dev/null || true; [ -z "${tw_wine_display_pid:-}" ] || kill "$tw_wine_display_pid"' EXIT
tw_wine_prefix
# The front-end's unit tests make real windows, which need a display.
tw_wine_display
tw_wine_warm
cd build-win32
# One at a time: every test runs in the one Wine session of the prefix, and
# the end-to-end scripts restart it.
tw_ctest windows --timeout 600 "$@"
