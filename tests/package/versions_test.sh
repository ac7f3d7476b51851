#!/usr/bin/env bash
# One version everywhere: the project's version in CMakeLists.txt is the one
# each shipped place shows: the three packages' names, the Debian package's
# control file and changelog, its program's --version, its metainfo's newest
# release and manual page, and the version resources of the Windows program
# (in the zip) and of the installer.
here=$(cd "$(dirname "$0")" && pwd)
export TW_BINARY_DIR="${TW_BINARY_DIR:?}"
. "$here/../e2e/lib.sh"
dist="${TW_DIST_DIR:?}"
for tool in dpkg-deb dpkg-parsechangelog unzip python3; do
  command -v "$tool" >/dev/null || e2e_skip "$tool is not installed (scripts/setup.sh installs it)"
done
out="$E2E_OUT/package-versions"
rm -rf "$out" && mkdir -p "$out"
version=$(sed -n 's/^project(tindlewick VERSION \([^ )]*\).*/\1/p' "${TW_SOURCE_DIR:?}/CMakeLists.txt")
[ -n "$version" ] || e2e_fail "no version in CMakeLists.txt's project()"
IFS=. read -r major minor patch tweak <<<"$version"
numbers="${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}"

# Each place, "where: what it says", then all compared.
places="$out/places.txt"
: >"$places"
place() { printf '%s: %s\n' "$1" "$2" >>"$places"; }
only() { find "$dist" -maxdepth 1 -name "$1" -printf '%f\n' | sort; }
deb=$(only 'tindlewick_*.deb')
setup=$(only 'tindlewick-*-win32-setup.exe')
zip=$(only 'tindlewick-*-win32.zip')
[ "$(echo "$deb" | wc -w)$(echo "$setup" | wc -w)$(echo "$zip" | wc -w)" = 111 ] ||
  e2e_fail "not one of each package in $dist: $(ls "$dist" | tr '\n' ' ')"
place "deb name" "$(sed -n 's/^tindlewick_\(.*\)_[a-z0-9]*\.deb$/\1/p' <<<"$deb")"
place "installer name" "$(sed -n 's/^tindlewick-\(.*\)-win32-setup\.exe$/\1/p' <<<"$setup")"
place "zip name" "$(sed -n 's/^tindlewick-\(.*\)-win32\.zip$/\1/p' <<<"$zip")"

tree="$out/deb"
dpkg-deb -x "$dist/$deb" "$tree"
place "deb control Version" "$(dpkg-deb -f "$dist/$deb" Version)"
zcat "$tree/usr/share/doc/tindlewick/changelog.gz" >"$out/changelog"
place "deb changelog" "$(dpkg-parsechangelog -l "$out/changelog" -S Version)"
place "tindlewick --version" "$(env -u DISPLAY "$tree/usr/bin/tindlewick" --version | sed 's/^tindlewick //')"
place "metainfo newest release" "$(python3 -c '
import sys, xml.etree.ElementTree as ET
print(ET.parse(sys.argv[1]).getroot().find("releases/release").get("version"))' \
  "$tree/usr/share/metainfo/org.brannowelt.TindleWick.metainfo.xml")"
place "manual page header" "$(zcat "$tree/usr/share/man/man1/tindlewick.1.gz" |
  sed -n 's/^\.TH .*"TindleWick \([^"]*\)".*/\1/p')"

# Version resources: the four numbers must be the version's, padded with zeros.
resource() {
  local label=$1 file=$2 info
  info=$(python3 "$here/version_info.py" "$file") || e2e_fail "$label: $info"
  place "$label FileVersion" "$(sed -n 's/^FileVersion=//p' <<<"$info")"
  place "$label ProductVersion" "$(sed -n 's/^ProductVersion=//p' <<<"$info")"
  for kind in FILEVERSION PRODUCTVERSION; do
    [ "$(sed -n "s/^$kind=//p" <<<"$info")" = "$numbers" ] || place "$label $kind" \
      "$(sed -n "s/^$kind=//p" <<<"$info") (not $numbers)"
  done
}
unzip -p "$dist/$zip" "*/tindlewick.exe" >"$out/tindlewick.exe"
resource "tindlewick.exe" "$out/tindlewick.exe"
resource "installer" "$dist/$setup"

cat "$places"
wrong=$(awk -v want="$version" 'substr($0, index($0, ": ") + 2) != want' "$places")
[ -z "$wrong" ] || e2e_fail "not $version: $(tr '\n' ';' <<<"$wrong")"
echo "PASS: $version in all $(wc -l <"$places") places"
