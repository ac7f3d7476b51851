#!/usr/bin/env bash
# The Debian package of a built Linux program: its install tree with a
# copyright file, a changelog and the dependencies dpkg-shlibdeps finds.
# package_deb.sh <Linux build folder> <output folder>; prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
out=$(realpath -m "$2")
version=$(cat "$build/version.txt")
arch=$(dpkg --print-architecture)
maintainer="brannowelt <tindlewick@brannowelt.example>"
deb="$out/tindlewick_${version}_$arch.deb"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/debian/tindlewick"
umask 022

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log"
program="$stage/usr/bin/tindlewick"
# A program built before the version changed would ship under the wrong name.
[ "$("$program" --version)" = "tindlewick $version" ] || {
  echo "package_deb: $build/tindlewick is not version $version: build it again" >&2
  exit 1
}
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
gzip -9n "$stage/usr/share/man/man1/tindlewick.1"
doc="$stage/usr/share/doc/tindlewick"
mkdir -p "$doc"
cp "$root/packaging/debian/copyright" "$doc/copyright"
python3 "$root/packaging/debian/changelog.py" \
  "$stage/usr/share/metainfo/org.brannowelt.TindleWick.metainfo.xml" "$maintainer" |
  gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the packages' names from a debian/control and finds
# the package's root by its DEBIAN folder.
mkdir -p "$stage/DEBIAN"
printf 'Source: tindlewick\n\nPackage: tindlewick\nArchitecture: any\n' >"$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O -edebian/tindlewick/usr/bin/tindlewick |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "package_deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }
# The Japanese font is found by name at run time, not linked.
depends="$shlibs, fonts-ipafont-gothic"

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f ! -path "$program" -exec chmod 0644 {} +
sed -e "s/@VERSION@/$version/; s/@ARCH@/$arch/; s/@MAINTAINER@/$maintainer/" \
  -e "s/@INSTALLED_SIZE@/$(du -sk "$stage/usr" | cut -f1)/; s/@DEPENDS@/$depends/" \
  "$root/packaging/debian/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
