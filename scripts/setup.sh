#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need;
# does nothing when they are all present already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libfuzzer-14-dev
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-ipafont-gothic
  libasound2-dev
  nlohmann-json3-dev
  libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool openbox imagemagick faketime x11-apps x11-utils trayer
  dbus-daemon dbus-session-bus-common at-spi2-core python3-dbus
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt may hold the lock for a while (unattended upgrades): retry.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  if $sudo apt-get update -q; then break; fi
  [ "$attempt" -eq 10 ] && { echo "setup: apt-get update kept failing" >&2; exit 1; }
  sleep 10
done
for attempt in 1 2 3 4 5; do
  if $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then exit 0; fi
  sleep 10
done
echo "setup: could not install: ${missing[*]}" >&2
exit 1
