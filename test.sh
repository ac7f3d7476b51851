#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test;
# then the same tests again under the sanitizers (scripts/sanitize.sh), unless
# TW_SKIP_SANITIZERS=1. Beside them, the Wine passes: the GDI comparison and
# the Windows build's tests (scripts/windows_test.sh), unless TW_SKIP_WINDOWS=1.
# Arguments go to the Linux ctest runs; those that select tests (-R, -E, -L,
# -LE, -U) go to both Wine passes too, and a pass they leave no test runs
# nothing and passes (./test.sh -R layers builds no Windows program). Under
# CI=true nothing may be left out: a skipped test or pass fails the run.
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
lap_start=$SECONDS
lap() { times+=("$1: $((SECONDS - lap_start)) s"); lap_start=$SECONDS; }

./scripts/setup.sh
lap setup
tw_configure linux
cmake --build --preset linux -j"${JOBS:-$(nproc)}"
lap build

export TW_SKIP_REPORT
TW_SKIP_REPORT=$(mktemp)
wine_pid=""
wine_log=build/wine-passes.log
cleanup() {
  [ -z "$wine_pid" ] || kill -- "-$wine_pid" 2>/dev/null || true
  rm -f "$TW_SKIP_REPORT"
}
trap cleanup EXIT
status=0

# The Wine passes mostly wait (for Wine under qemu, for the clock): they run
# beside the Linux ones, in a session of their own so that an interrupted
# run ends them too. They take turns on the one Wine prefix.
linux_args=()
if [ "${TW_SKIP_WINDOWS:-0}" = 0 ]; then
  linux_args=(-LE '^wine$')
  tw_selection "$@"
  setsid -w bash -c '
    . scripts/test_lib.sh
    started=$SECONDS status=0
    # The selection may leave either pass no test: that pass then runs nothing.
    (cd build && tw_ctest gdi --timeout 600 -L "^wine\$" "$@" ${1:+--no-tests=ignore}) || status=$?
    ./scripts/windows_test.sh "$@" || status=$?
    echo "wine passes (beside the Linux ones): $((SECONDS - started)) s"
    exit $status' wine-passes "${tw_selection[@]}" >"$wine_log" 2>&1 &
  wine_pid=$!
  echo "The GDI comparison and the Windows tests run beside the Linux tests: $wine_log"
else
  echo "windows: the whole pass (TW_SKIP_WINDOWS=1)" >>"$TW_SKIP_REPORT"
fi

# Two at a time: the end-to-end scripts mostly wait for their own display;
# tests that share something else take turns (RESOURCE_LOCK).
(cd build && tw_ctest linux --timeout 600 -j2 "${linux_args[@]}" "$@") || status=$?
lap "linux tests"
if [ "${TW_SKIP_SANITIZERS:-0}" = 0 ]; then
  ./scripts/sanitize.sh "$@" || status=$?
  lap sanitizers
else
  echo "sanitizers: the whole pass (TW_SKIP_SANITIZERS=1)" >>"$TW_SKIP_REPORT"
fi
if [ -n "$wine_pid" ]; then
  wine_status=0
  wait "$wine_pid" || wine_status=$?
  wine_pid=""
  lap "waiting for the wine passes"
  echo "===== The GDI comparison and the Windows tests ($wine_log):"
  cat "$wine_log"
  [ "$wine_status" = 0 ] || status=$wine_status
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
