#!/usr/bin/env bash
# The Windows packages of a built Windows program: the installer and the zip
# to run from any folder. package_win32.sh <Windows build folder> <output folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
out=$(realpath -m "$2")
version=$(cat "$build/version.txt")
name="tindlewick-$version-win32"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out" "$stage/$name"
rm -f "$out/$name-setup.exe" "$out/$name.zip"

# The program without its symbols (the build keeps its own copy).
i686-w64-mingw32-strip -o "$stage/$name/tindlewick.exe" "$build/tindlewick.exe"
"$root/scripts/make_installer.sh" "$stage/$name/tindlewick.exe" "$version" "$out/$name-setup.exe"

# The read-me with Windows line ends, for Notepad.
sed "s/@VERSION@/$version/g; s/\$/\r/" "$root/packaging/windows/README.txt.in" \
  >"$stage/$name/README.txt"
(cd "$stage" && zip -q -X -9 -r "$out/$name.zip" "$name")
