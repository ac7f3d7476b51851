#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds and starts the clock.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tindlewick: no display: set DISPLAY or run under Xvfb" >&2
  exit 2
fi
. scripts/test_lib.sh
./scripts/setup.sh
# The folder and configuration test.sh uses too: neither makes the other build again.
tw_configure linux
cmake --build --preset linux-program -j"${JOBS:-$(nproc)}"
exec ./build/tindlewick "$@"
