#!/usr/bin/env bash
# Builds the Windows installer (packaging/windows/tindlewick.nsi) around one
# tindlewick.exe: make_installer.sh <tindlewick.exe> <version> <output .exe>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "$1")
version=$2
out=$(realpath -m "$3")
# The version resource wants four numbers.
IFS=. read -r major minor patch tweak <<<"$version"
quad="${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}"
mkdir -p "$(dirname "$out")"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION_QUAD="$quad" -DEXE="$exe" \
  -DICON="$root/src/resources/tindlewick.ico" -DOUTFILE="$out" "$root/packaging/windows/tindlewick.nsi"
