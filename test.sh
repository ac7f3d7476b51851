#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test;
# then the same tests again under the sanitizers (scripts/sanitize.sh), unless
# TW_SKIP_SANITIZERS=1, and the Windows build's under Wine, unless
# TW_SKIP_WINDOWS=1. Arguments go to both Linux ctest runs. Under CI=true
# nothing may be left out: a skipped test or pass fails the run.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/test_lib.sh
if tw_ci; then
  for var in TW_SKIP_SANITIZERS TW_SKIP_WINDOWS; do
    if [ "${!var:-0}" != 0 ]; then
      echo "FAILED: $var=${!var} is not honoured under CI=true: every pass must run" >&2
      exit 1
    fi
  done
fi
started=$SECONDS
times=()
lap() { times+=("$1: $((SECONDS - lap_start)) s"); lap_start=$SECONDS; }
lap_start=$SECONDS

./scripts/setup.sh
lap setup
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tw_cmake_cache[@]}" >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
lap build

export TW_SKIP_REPORT
TW_SKIP_REPORT=$(mktemp)
trap 'rm -f "$TW_SKIP_REPORT"' EXIT
status=0
# Two at a time: the end-to-end scripts mostly wait for their own display;
# tests that share something else take turns (RESOURCE_LOCK).
(cd build && tw_ctest linux --timeout 600 -j2 "$@") || status=$?
lap "linux tests"
if [ "${TW_SKIP_SANITIZERS:-0}" = 0 ]; then
  ./scripts/sanitize.sh "$@" || status=$?
  lap sanitizers
else
  echo "sanitizers: the whole pass (TW_SKIP_SANITIZERS=1)" >>"$TW_SKIP_REPORT"
fi
# The 32-bit Windows program, its tests run under Wine.
if [ "${TW_SKIP_WINDOWS:-0}" = 0 ]; then
  ./scripts/windows_test.sh || status=$?
  lap windows
else
  echo "windows: the whole pass (TW_SKIP_WINDOWS=1)" >>"$TW_SKIP_REPORT"
fi

printf '%s\n' "${times[@]}" "total: $((SECONDS - started)) s"
if [ -s "$TW_SKIP_REPORT" ]; then
  echo "NOT RUN ($(wc -l <"$TW_SKIP_REPORT")):" >&2
  sed 's/^/  /' "$TW_SKIP_REPORT" >&2
fi
if [ "$status" != 0 ]; then
  echo "FAILED (status $status)" >&2
elif [ -s "$TW_SKIP_REPORT" ]; then
  echo "Passed, but not everything ran (see NOT RUN above)" >&2
else
  echo "All tests ran and passed"
fi
exit $status
