#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and fuzzes each for a set time.
#   scripts/fuzz.sh [seconds per target] [target...]
# Each target starts from its seed corpus in tests/fuzz/corpus/<target>; new
# inputs go to build-fuzz/corpus/<target>, crashes to build-fuzz/findings/<target>.
# Copy a crash into the seed corpus once it is fixed, so the replay test keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(integer_text date_format alarm_match countdown_step stored_date settings_file wav_reader)
[ $# -gt 0 ] && targets=("$@") || targets=("${all[@]}")

. scripts/test_lib.sh
# The compiler and flags are the fuzz preset's (CMakePresets.json).
tw_configure fuzz
cmake --build --preset fuzz -j"${JOBS:-2}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
printf '%-16s %12s %8s %8s\n' target executions corpus crashes > build-fuzz/summary.txt
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t" findings="build-fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  log="build-fuzz/$t.log"
  echo "== $t: ${seconds}s"
  # Settings files may be large (a 10 MB text), the others are short.
  # Settings files are written and synced to disk for every input: a tmpfs
  # keeps that fast.
  max_len=4096 tmp="${TMPDIR:-/tmp}"
  if [ "$t" = settings_file ]; then
    max_len=1048576
    [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
  fi
  if ! TMPDIR="$tmp" "build-fuzz/tests/fuzz/${t}_fuzz" "$corpus" "tests/fuzz/corpus/$t" \
      -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  crashes=$(find "$findings" -type f | wc -l)
  size=$(find "$corpus" -type f | wc -l)
  printf '%-16s %12s %8s %8s\n' "$t" "$runs" "$size" "$crashes" | tee -a build-fuzz/summary.txt
done
cat build-fuzz/summary.txt
exit $status
