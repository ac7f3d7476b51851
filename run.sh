#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds and starts the clock.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tindlewick: no display: set DISPLAY or run under Xvfb" >&2
  exit 2
fi
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tindlewick
exec ./build/tindlewick "$@"
