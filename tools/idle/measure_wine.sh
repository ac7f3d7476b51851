#!/usr/bin/env bash
# Developer tool: how often the idle Windows program wakes, counted inside it
# (the timer messages its main loop handles, TW_MESSAGE_LOG) under Wine on a
# private Xvfb, in date/time mode. Usage:
#   tools/idle/measure_wine.sh [Windows build folder]   (or TW_WIN32_BUILD)
# MINUTES (3): whole minutes to run; the first is left out of the rates, as
# start-up and Wine's own first minute land in it.
# LOGPIXELS (96): the session's screen DPI (120, 144, 192, ...), put back to
# 96 at the end. POINTER_OVER=1: the pointer rests on the clock's picture.
set -u
if [ -n "${1:-}" ]; then TW_WIN32_BUILD=$(cd "$1" && pwd) || exit 1; fi
export TW_WIN32_BUILD=${TW_WIN32_BUILD:?give the Windows build folder as argument or in TW_WIN32_BUILD}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/win32/e2e/lib.sh"
minutes=${MINUTES:-3}
[ "$minutes" -ge 2 ] || e2e_fail "MINUTES must be 2 or more"
w32_need
w32_start_session idle
[ "${LOGPIXELS:-96}" = 96 ] || w32_set_dpi "$LOGPIXELS"
log="$out/messages.log"
rm -f "$log"
TW_MESSAGE_LOG=$(winepath -w "$log") w32_start
# The pointer rests off the window, or on its picture: Xvfb starts it in the
# middle of the screen, where the clock stands at 192 DPI but not at 96.
if [ "${POINTER_OVER:-0}" = 1 ]; then
  xdotool mousemove $((wx + 50 * w32_scale)) $((wy + 100 * w32_scale))
else
  xdotool mousemove 1010 760
fi
# The program writes a line after each whole minute it has run.
counted() { [ "$(cat "$log" 2>/dev/null | wc -l)" -ge "$minutes" ]; }
e2e_wait_for $((minutes * 60 + 30)) counted ||
  e2e_fail "the program wrote no count for minute $minutes (see $log)"
e2e_screenshot idle_measure_wine
cat "$log"
# Lines: "<ms> ms: <n> WM_TIMER, <n> WM_SYSTIMER, <n> messages".
awk -v m="$minutes" -v dpi="${LOGPIXELS:-96}" '
  NR == 1 { t0 = $1; w0 = $3; s0 = $5; a0 = $7 }
  NR == m { t1 = $1; w1 = $3; s1 = $5; a1 = $7 }
  END {
    s = (t1 - t0) / 1000
    printf "| minutes 2-%d under Wine, %d DPI | WM_TIMER/s | WM_SYSTIMER/s | all messages/s |\n", m, dpi
    printf "|---|---|---|---|\n"
    printf "| tindlewick.exe | %.2f | %.2f | %.2f |\n", (w1 - w0) / s, (s1 - s0) / s, (a1 - a0) / s
    printf "\n- timer wakes: %.2f /s (goal <= 1.1): %s\n", (w1 - w0) / s, (w1 - w0) / s <= 1.1 ? "met" : "NOT met"
  }' "$log"
