#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need;
# does nothing when they are all present already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  clang libfuzzer-14-dev
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-ipafont-gothic
  libasound2-dev
  nlohmann-json3-dev
  libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  xvfb xauth xdotool openbox imagemagick faketime x11-apps x11-utils trayer python3-xlib
  # tools/soak: the X server's count of a client's resources.
  xrestop
  dbus-daemon dbus-session-bus-common at-spi2-core python3-dbus python3-gi
  # A screen reader, run headless by tests/e2e/screen_reader_test.sh.
  orca
  # Real tray panels for the tray icon's end-to-end tests, and their menus read through AT-SPI.
  xfce4-panel lxqt-panel python3-pyatspi
  # The Windows build: 32-bit MinGW-w64 and Wine to run its tests.
  g++-mingw-w64-i686-posix wine wine32:i386
  desktop-file-utils appstream groff-base
  qt6-wayland weston
  # Real Wayland compositors with XWayland for the end-to-end tests.
  mutter kwin-wayland sway xwayland grim
  # Input on Wayland: weston's RDP backend, driven by an RDP client.
  freerdp2-x11 openssl iproute2
  # The release packages (scripts/package.sh) and their tests.
  dpkg-dev lintian nsis zip unzip
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
as_root() {
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "setup: need root or sudo for: $*" >&2
    exit 1
  fi
  $sudo "$@"
}

# Wine runs 32-bit Linux code; where the kernel cannot, qemu-user runs it.
# Debian 12's own qemu-user is far too slow for Wine: take the backports one.
native_i386() { [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
need_qemu=0
if [ "${FORCE_QEMU:-0}" = 1 ] || { ! native_i386 && ! grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; }; then
  need_qemu=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
qemu_version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
qemu_missing=0
if [ "$need_qemu" = 1 ] && ! { [ -n "$qemu_version" ] && dpkg --compare-versions "$qemu_version" ge 1:8; }; then
  qemu_missing=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$qemu_missing" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  backports=/etc/apt/sources.list.d/bookworm-backports.sources
  if [ "$qemu_missing" = 1 ] && [ ! -f $backports ]; then
    # Backports from the same mirror as the machine's main Debian source.
    mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    printf '%s\n' 'Types: deb' "URIs: ${mirror:-http://deb.debian.org/debian}" 'Suites: bookworm-backports' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      as_root tee $backports >/dev/null
  fi
  # Another apt may hold the lock for a while (unattended upgrades): retry.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if as_root apt-get -o DPkg::Lock::Timeout=600 update -q; then break; fi
    [ "$attempt" -eq 10 ] && { echo "setup: apt-get update kept failing" >&2; exit 1; }
    sleep 10
  done
  apt_install() {
    for attempt in 1 2 3 4 5; do
      if as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$@"; then
        return 0
      fi
      sleep 10
    done
    echo "setup: could not install: $*" >&2
    exit 1
  }
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
  [ "$qemu_missing" = 0 ] || apt_install -t bookworm-backports qemu-user
fi

# Register qemu for i386 programs when the kernel cannot run them itself
# (runtime state: needed again after every reboot).
binfmt=/proc/sys/fs/binfmt_misc
if [ "$need_qemu" = 1 ]; then
  [ -e $binfmt/register ] || as_root mount binfmt_misc -t binfmt_misc $binfmt
  if [ -e $binfmt/qemu-i386 ] &&
    ! grep -qx 'interpreter /usr/libexec/qemu-binfmt/i386-binfmt-P' $binfmt/qemu-i386; then
    echo -1 | as_root tee $binfmt/qemu-i386 >/dev/null # a stale entry (an older qemu)
  fi
  [ -e $binfmt/qemu-i386 ] ||
    as_root sh -c "cat /usr/share/qemu/binfmt.d/qemu-i386.conf > $binfmt/register"
fi
/lib/ld-linux.so.2 --version >/dev/null || { echo "setup: 32-bit programs cannot run here" >&2; exit 1; }
