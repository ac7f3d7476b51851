#!/usr/bin/env bash
# Cross-builds the GDI figure program, runs it under Wine in the Windows
# tests' prefix (scripts/windows_env.sh), then compares its pictures with our
# raster's.
# Usage: gdi_compare.sh <tw_gdi_compare program> <work folder>
set -euo pipefail
compare=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../src" && pwd)
cxx=i686-w64-mingw32-g++-posix

for tool in wine wineboot wineserver flock "$cxx"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = true ]; then
      echo "FAILED: $tool is not installed (a skip is a failure under CI)" >&2
      exit 1
    fi
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
. "$here/../../scripts/windows_env.sh"
tw_wine_exclusive "$here/gdi_compare.sh" "$@"

mkdir -p "$work/gdi" "$work/ours"
exe=$work/gdi_draw.exe
sources=("$here/gdi_draw.cpp" "$here/figures.cpp" "$src/display/dial_geometry.cpp")
# Rebuilt when it is missing or older than any source or header it may use.
if [ ! -f "$exe" ] || [ -n "$(find "$here" "$src/display" "$src/toolkit" -newer "$exe" \
    -name '*.[ch]*' -print -quit)" ]; then
  # One object per source, so that ccache (when there) can keep them.
  launcher=$(command -v ccache || true) objects=()
  for source in "${sources[@]}"; do
    objects+=("$work/$(basename "$source" .cpp).o")
    $launcher "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -I"$src" -I"$here" -c "$source" \
      -o "${objects[-1]}"
  done
  # -static: no MinGW runtime DLLs for Wine to look for.
  "$cxx" -static "${objects[@]}" -lgdi32 -o "$exe"
fi

unset DISPLAY                                             # memory DCs need no X server
trap 'wineserver -k 2>/dev/null || true' EXIT             # this prefix's server only
tw_wine_prefix

rm -f "$work"/gdi/*.ppm
# Wine maps the current folder through drive Z:, so a relative path reaches it.
(cd "$work" && wine "$exe" gdi </dev/null)
"$compare" "$work/gdi" "$work/ours"
