#!/usr/bin/env bash
# Developer tool: idle cost, start-up and memory of tindlewick beside xclock
# and a bare Qt window, run one after another on one private Xvfb; prints the
# table and the ratios the goals are stated in. Usage:
#   tools/idle/measure.sh [build folder]     (or TW_BINARY_DIR)
# IDLE_SECONDS (60): length of each idle window; STARTS (7): start-ups timed
# per program, the median is shown.
# - CPU: time on a processor of all the program's threads (/proc schedstat)
#   during the idle window, which begins 2 s after the window is mapped.
# - wake-ups: voluntary context switches of all its threads in that window.
# - start-up: from the fork before exec to the first map of a top-level
#   window (tw_map_watch); no window manager runs, so nothing else is timed.
#   Beside it the CPU time all threads used up to the map, which other load
#   on the machine stretches far less than the wall time.
# - peak RSS: VmHWM at the end of the idle window.
set -u
if [ -n "${1:-}" ]; then TW_BINARY_DIR=$(cd "$1" && pwd) || exit 1; fi
export TW_BINARY_DIR=${TW_BINARY_DIR:?give the build folder as argument or in TW_BINARY_DIR}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/e2e/lib.sh"
seconds=${IDLE_SECONDS:-60}
starts=${STARTS:-7}
watch="$TW_BINARY_DIR/tw_map_watch"
for f in tindlewick tw_map_watch tw_bare_window; do
  [ -x "$TW_BINARY_DIR/$f" ] || e2e_fail "missing $TW_BINARY_DIR/$f (build it)"
done
command -v xclock >/dev/null || e2e_fail "xclock is missing (Debian package 'x11-apps')"

e2e_start_xvfb
e2e_hold_display
config="$E2E_OUT/idle-config"
rm -rf "$config" && mkdir -p "$config"
export XDG_RUNTIME_DIR="$E2E_OUT/idle-runtime"
rm -rf "$XDG_RUNTIME_DIR" && mkdir -p -m 700 "$XDG_RUNTIME_DIR"
log="$E2E_OUT/idle-programs.log"
: >"$log"

declare -A command=(
  [tindlewick]="env XDG_CONFIG_HOME=$config $TW_BINARY_DIR/tindlewick"
  [xclock]="xclock -analog -update 1 -geometry 164x164+400+121"
  [bare]="$TW_BINARY_DIR/tw_bare_window"
)
declare -A label=(
  [tindlewick]="tindlewick"
  [xclock]="xclock -analog -update 1"
  [bare]="bare Qt window 99x168 (tools/idle)"
)
order=(tindlewick xclock bare)

# Sums over every thread of a process: nanoseconds on a processor, and
# voluntary context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {printf "%d", s}'
}
peak_kib() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }
stop() {
  kill "$1" 2>/dev/null
  e2e_wait_for 5 test ! -e /proc/"$1"/status || kill -9 "$1" 2>/dev/null
}
median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A cpu wakes startup startcpu rss
for name in "${order[@]}"; do
  echo "$name: $starts start-ups, then $seconds s idle ..." >&2
  times=() cpus=()
  for _ in $(seq 1 "$starts"); do
    read -r ms pid used < <($watch ${command[$name]} 2>>"$log") ||
      e2e_fail "$name: no window was mapped (see $log)"
    times+=("$ms") cpus+=("$used")
    stop "$pid"
  done
  startup[$name]=$(printf '%s\n' "${times[@]}" | median)
  startcpu[$name]=$(printf '%s\n' "${cpus[@]}" | median)
  read -r _ pid _ < <($watch ${command[$name]} 2>>"$log") || e2e_fail "$name: no window was mapped (see $log)"
  sleep 2
  c0=$(cpu_ns "$pid") w0=$(switches "$pid")
  sleep "$seconds"
  c1=$(cpu_ns "$pid") w1=$(switches "$pid") peak=$(peak_kib "$pid")
  [ "$name" = tindlewick ] && e2e_screenshot idle_measure
  stop "$pid"
  cpu[$name]=$(awk -v a="$c0" -v b="$c1" -v s="$seconds" 'BEGIN {printf "%.4f", (b - a) / 1e9 * 60 / s}')
  wakes[$name]=$(awk -v a="$w0" -v b="$w1" -v s="$seconds" 'BEGIN {printf "%.1f", (b - a) / s}')
  rss[$name]=$(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}')
done

echo "| program | CPU s/min | wake-ups/s | start-up to map (median of $starts) | CPU to map | peak RSS |"
echo "|---|---|---|---|---|---|"
for name in "${order[@]}"; do
  printf '| %s | %s | %s | %s ms | %s ms | %s MiB |\n' "${label[$name]}" "${cpu[$name]}" \
    "${wakes[$name]}" "${startup[$name]}" "${startcpu[$name]}" "${rss[$name]}"
done
echo
awk -v c="${cpu[tindlewick]}" -v cx="${cpu[xclock]}" -v w="${wakes[tindlewick]}" \
  -v s="${startup[tindlewick]}" -v sb="${startup[bare]}" -v r="${rss[tindlewick]}" \
  -v u="${startcpu[tindlewick]}" -v ub="${startcpu[bare]}" -v rb="${rss[bare]}" '
  function verdict(ok) { return ok ? "met" : "NOT met" }
  BEGIN {
    cr = cx > 0 ? c / cx : 0; sr = s / sb
    printf "- idle CPU: %.2f x xclock (goal <= 1.0): %s\n", cr, verdict(cx > 0 && cr <= 1.0)
    printf "- wake-ups: %.1f /s (goal <= 1.1): %s\n", w, verdict(w <= 1.1)
    printf "- start-up: %.2f x bare Qt window (goal <= 1.3): %s (CPU to map: %.2f x)\n", sr,
      verdict(sr <= 1.3), (ub > 0 ? u / ub : 0)
    printf "- peak RSS: %.1f MiB, bare window + %.1f MiB (goal <= + 5): %s\n", r, r - rb,
      verdict(r - rb <= 5)
  }'
