#!/usr/bin/env bash
# Installs into a temporary prefix and checks what a desktop finds there: the
# program, a valid menu entry and metainfo, every icon size, the manual page,
# and the command line of the installed program.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
build="${TW_BINARY_DIR:?}"
e2e_begin desktop-file-validate appstreamcli identify
id=org.brannowelt.TindleWick
prefix="$E2E_OUT/install-prefix"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_OUT/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(tail -n 3 "$E2E_OUT/install.log")"
failures=0
share="$prefix/share"

check "program in bin" test -x "$prefix/bin/tindlewick"
check "desktop entry validates" desktop-file-validate "$share/applications/$id.desktop"
check "metainfo validates" appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
check "desktop entry starts the installed name" grep -qx 'Exec=tindlewick' "$share/applications/$id.desktop"
check "menu categories" grep -qx 'Categories=Utility;Clock;' "$share/applications/$id.desktop"
check "Japanese name" grep -q '^Name\[ja\]=' "$share/applications/$id.desktop"
check "Japanese comment" grep -q '^Comment\[ja\]=' "$share/applications/$id.desktop"

# Every size is there, square, at its size.
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x$size/apps/$id.png"
  check "icon $size exists" test -f "$icon"
  [ -f "$icon" ] && check "icon $size is ${size}x$size" \
    test "$(identify -format '%wx%h' "$icon")" = "${size}x$size"
done
svg="$share/icons/hicolor/scalable/apps/$id.svg"
check "scalable icon is SVG" /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as ET
sys.exit(0 if ET.parse(sys.argv[1]).getroot().tag.endswith("svg") else 1)' "$svg"
# The big icons are the 64 px drawing in whole blocks: no blurred in-between colours.
big="$share/icons/hicolor/256x256/apps/$id.png"
small="$share/icons/hicolor/64x64/apps/$id.png"
convert "$small" -filter point -resize 400% "$E2E_OUT/install-icon64x4.png"
check "256 px icon is the 64 px drawing in 4x4 blocks" test "$(compare -metric AE \
  "$E2E_OUT/install-icon64x4.png" "$big" null: 2>&1)" = "0"

man="$share/man/man1/tindlewick.1"
check "manual page installed" test -f "$man"
if command -v groff >/dev/null; then
  check "manual page formats without warnings" test -z "$(groff -man -ww -z "$man" 2>&1)"
fi

# The metainfo's newest release is the program's version.
version=$("$prefix/bin/tindlewick" --version)
check "--version exits 0 without a display" env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tindlewick" --version
check "metainfo release is $version" grep -q "<release version=\"${version#tindlewick }\"" \
  "$share/metainfo/$id.metainfo.xml"
check "--help names --version" sh -c "'$prefix/bin/tindlewick' --help | grep -q -- --version"
env -u DISPLAY "$prefix/bin/tindlewick" --no-such-option >"$E2E_OUT/install.out" 2>"$E2E_OUT/install.err"
status=$?
check "unknown option: status 2 (was $status)" test "$status" = 2
check "unknown option: one line on stderr" test "$(wc -l <"$E2E_OUT/install.err")" = 1
check "unknown option: nothing on stdout" test ! -s "$E2E_OUT/install.out"

[ "$failures" = 0 ] || e2e_fail "$failures checks failed"
echo "PASS: installed into $prefix: $(cd "$prefix" && find . -type f | wc -l) files, all valid"
