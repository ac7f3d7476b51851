#!/usr/bin/env bash
# Builds the Windows program and runs its tests under Wine (the unit tests as
# Windows programs, the end-to-end scripts under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/windows_build.sh
export TW_WIN32_BUILD="$PWD/build-win32"
. scripts/windows_env.sh
trap 'wineserver -k 2>/dev/null || true' EXIT
tw_wine_prefix
tw_wine_warm
cd build-win32
ctest --output-on-failure --timeout 600 "$@"
