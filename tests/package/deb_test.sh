#!/usr/bin/env bash
# The Debian package of this build: lintian finds no error or warning, apt
# accepts it with its dependencies, it installs
# into a scratch root with exactly the install tree (manual page compressed)
# plus its copyright and changelog, the installed program prints the version,
# and its removal leaves nothing behind.
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${TW_BINARY_DIR:?}"
. "$root/tests/e2e/lib.sh"
for tool in lintian dpkg-deb dpkg-shlibdeps dpkg-parsechangelog apt-get python3; do
  command -v "$tool" >/dev/null || e2e_skip "$tool is not installed (scripts/setup.sh installs it)"
done
out="$E2E_OUT/package-deb"
rm -rf "$out" && mkdir -p "$out"
failures=0
version=$(cat "$build/version.txt")
arch=$(dpkg --print-architecture)

deb=$("$root/scripts/package_deb.sh" "$build" "$out/dist") || e2e_fail "package_deb.sh failed"
check "named tindlewick_${version}_$arch.deb, not $(basename "$deb")" \
  test "$(basename "$deb")" = "tindlewick_${version}_$arch.deb"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package: tindlewick" test "$(field Package)" = tindlewick
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
depends=$(field Depends)
echo "Depends: $depends"
for dependency in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libasound2 fonts-ipafont-gothic; do
  check "depends on $dependency" grep -qE "(^|, )$dependency( |,|$)" <<<"$depends"
done
check "every file and folder belongs to root" test -z \
  "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"

# No error and no warning (the information tags are printed too).
lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.txt" 2>&1
status=$?
echo "lintian (status $status):"
sed 's/^/  /' "$out/lintian.txt"
check "lintian: no error or warning (status $status)" test "$status" = 0

# apt would install it with what it depends on (here all present).
apt-get install -s -q "$deb" >"$out/apt.txt" 2>&1
check "apt-get accepts it: $(tail -n 2 "$out/apt.txt" | tr '\n' ' ')" \
  grep -q '^Inst tindlewick ' "$out/apt.txt"

# A scratch root: dpkg's own database inside it and nothing else. The host's
# path exclusions (a slim image leaves out manual pages) must not apply.
scratch="$out/root"
mkdir -p "$scratch/var/lib/dpkg/updates" "$scratch/var/lib/dpkg/info"
touch "$scratch/var/lib/dpkg/status"
dpkg_scratch() {
  dpkg --root="$scratch" --force-depends --force-not-root --log=/dev/null --path-include='*' "$@"
}
dpkg_scratch -i "$deb" >"$out/install.txt" 2>&1 || e2e_fail "dpkg -i failed: $(cat "$out/install.txt")"

# The files: the install tree of this build with the manual page
# compressed, and the package's own documents.
tree="$out/install-tree"
DESTDIR="$tree" cmake --install "$build" --prefix /usr >/dev/null || e2e_fail "cmake --install failed"
{
  (cd "$tree" && find . -type f | sed 's|^\./||; s|\(/man/man[0-9]/.*\)$|\1.gz|')
  echo usr/share/doc/tindlewick/copyright
  echo usr/share/doc/tindlewick/changelog.gz
} | sort >"$out/expected-files.txt"
(cd "$scratch" && find . -path ./var -prune -o -type f -print | sed 's|^\./||' | sort) \
  >"$out/installed-files.txt"
check "installed files are the install tree and the documents: $(diff "$out/expected-files.txt" \
  "$out/installed-files.txt" | grep '^[<>]' | tr '\n' ' ')" \
  cmp -s "$out/expected-files.txt" "$out/installed-files.txt"
check "the program is executable" test -x "$scratch/usr/bin/tindlewick"
check "the installed program prints tindlewick $version" test \
  "$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/usr/bin/tindlewick" --version)" = "tindlewick $version"
check "the program carries no symbols" sh -c \
  "! readelf -S '$scratch/usr/bin/tindlewick' | grep -q '\.symtab'"
check "the manual page reads" sh -c "zcat '$scratch/usr/share/man/man1/tindlewick.1.gz' | grep -q '^\.TH TINDLEWICK 1'"
zcat "$scratch/usr/share/doc/tindlewick/changelog.gz" >"$out/changelog"
check "the changelog parses and its newest entry is $version" test \
  "$(dpkg-parsechangelog -l "$out/changelog" -S Version 2>&1)" = "$version"

# Removal leaves nothing: no file, no folder, no configuration files state.
dpkg_scratch -r tindlewick >"$out/remove.txt" 2>&1 || e2e_fail "dpkg -r failed: $(cat "$out/remove.txt")"
left=$(cd "$scratch" && find . -mindepth 1 -path ./var -prune -o -print)
check "removal leaves nothing: $left" test -z "$left"
check "nothing of it in dpkg's database folder" test -z "$(ls "$scratch/var/lib/dpkg/info" | grep '^tindlewick')"
state=$(dpkg-query --admindir="$scratch/var/lib/dpkg" -W -f='${db:Status-Status}' tindlewick 2>/dev/null)
check "removed, not left with configuration files (state '$state')" test "$state" != config-files

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (see $out)"
echo "PASS: $(basename "$deb") ($(stat -c %s "$deb") bytes), lintian clean, installed and removed"
