#!/usr/bin/env bash
# Cross-builds the GDI figure program, runs it under Wine in a private prefix,
# then compares its pictures with our raster's.
# Usage: gdi_compare.sh <tw_gdi_compare program> <work folder>
set -euo pipefail
compare=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../src" && pwd)
cxx=i686-w64-mingw32-g++-posix

for tool in wine wineboot wineserver "$cxx"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

mkdir -p "$work/gdi" "$work/ours"
exe=$work/gdi_draw.exe
sources=("$here/gdi_draw.cpp" "$here/figures.cpp" "$src/display/dial_geometry.cpp")
# Rebuilt when it is missing or older than any source or header it may use.
if [ ! -f "$exe" ] || [ -n "$(find "$here" "$src/display" "$src/toolkit" -newer "$exe" \
    -name '*.[ch]*' -print -quit)" ]; then
  # -static: no MinGW runtime DLLs for Wine to look for.
  "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -static -I"$src" -I"$here" "${sources[@]}" \
    -lgdi32 -o "$exe"
fi

export WINEPREFIX=$work/wineprefix WINEARCH=win32
export WINEDEBUG=-all,err+module                          # quiet, but reports missing DLLs
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"   # no Mono/Gecko, no debugger on a crash
unset DISPLAY                                             # memory DCs need no X server
trap 'wineserver -k 2>/dev/null || true' EXIT             # this prefix's server only
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$work/wineboot.log" 2>&1
  wineserver -w
fi

rm -f "$work"/gdi/*.ppm
# Wine maps the current folder through drive Z:, so a relative path reaches it.
(cd "$work" && wine "$exe" gdi </dev/null)
"$compare" "$work/gdi" "$work/ours"
