#!/usr/bin/env bash
# Developer tool: the idle cost of tindlewick beside xclock, both left alone
# side by side on one private X server for the same time; prints CPU seconds
# per minute and peak RSS of each. Usage:
#   tests/e2e/idle_measure.sh [build folder]   (or TW_BINARY_DIR; IDLE_SECONDS=60)
if [ -n "${1:-}" ]; then TW_BINARY_DIR=$(cd "$1" && pwd) || exit 1; fi
export TW_BINARY_DIR=${TW_BINARY_DIR:?give the build folder as argument or in TW_BINARY_DIR}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
prog="$TW_BINARY_DIR/tindlewick"
seconds=${IDLE_SECONDS:-60}
[ -x "$prog" ] || e2e_fail "missing $prog (build the tindlewick target)"
[ -x /usr/bin/time ] || e2e_fail "/usr/bin/time is missing (Debian package 'time')"
command -v xclock >/dev/null || e2e_fail "xclock is missing (Debian package 'x11-apps')"
command -v timeout >/dev/null || e2e_fail "timeout is missing (coreutils)"

e2e_start_xvfb
e2e_hold_display
e2e_start_openbox
config="$E2E_OUT/idle-config"
rm -rf "$config" && mkdir -p "$config"
out="$E2E_OUT/idle"

# timeout ends each program after the same time; time -v reports the whole
# tree it waited for, which is timeout and the program under it. A program
# that ignores SIGTERM is killed 5 s later; its figures still count.
XDG_CONFIG_HOME="$config" /usr/bin/time -v -o "$out.tindlewick.time" \
  timeout -k 5 "$seconds" "$prog" >"$out.tindlewick.log" 2>&1 &
tw=$!
/usr/bin/time -v -o "$out.xclock.time" \
  timeout -k 5 "$seconds" xclock -analog -update 1 -geometry 164x164+400+121 \
  >"$out.xclock.log" 2>&1 &
xc=$!
e2e_pids+=("$tw" "$xc")
echo "measuring for $seconds s on $DISPLAY ..." >&2
sleep 3
e2e_screenshot idle_measure
wait "$tw" "$xc"

# figures <time -v report>: CPU seconds (user+sys) per minute of wall time,
# peak RSS in MiB, wall seconds.
figures() {
  awk -F': ' '
    /User time \(seconds\)/ { cpu += $2 }
    /System time \(seconds\)/ { cpu += $2 }
    /Maximum resident set size/ { rss = $2 }
    /Elapsed \(wall clock\)/ {
      n = split($NF, p, ":"); wall = 0
      for (i = 1; i <= n; i++) wall = wall * 60 + p[i]
    }
    END {
      if (wall <= 0) exit 1
      printf "%8.3f s  %8.3f s/min  %8.1f MiB  %6.1f s", cpu, cpu * 60 / wall, rss / 1024, wall
    }' "$1"
}
printf '%-34s %10s  %14s  %12s  %8s\n' program "CPU (u+s)" "CPU per minute" "peak RSS" wall
for name in tindlewick xclock; do
  label=$name
  [ "$name" = xclock ] && label="xclock -analog -update 1"
  line=$(figures "$out.$name.time") || e2e_fail "no figures for $name: see $out.$name.time"
  printf '%-34s %s\n' "$label" "$line"
done
echo "(start-up included; reports in $out.*.time)"
