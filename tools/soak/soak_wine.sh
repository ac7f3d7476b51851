#!/usr/bin/env bash
# Developer tool: a long run of the Windows program under Wine on a private
# Xvfb, on the real clock; prints what it holds after the first round (warm-up)
# and at the end. Usage:
#   tools/soak/soak_wine.sh [Windows build folder]   (or TW_WIN32_BUILD)
# MINUTES (20): how long to run. Each round presses the five mode buttons
# (greeting, anniversary, date/time, the bell: an alarm for the next minute
# that must ring, the hourglass: a one-minute countdown that must end). An
# error box is closed and counted. Figures, read in the session by tw_probe:
# the GDI objects in the process's handle table and its windows (Wine's
# GetGuiResources answers 0 for both of its counts), and the Wine process's
# resident memory, open files and threads. A line per round goes to
# $TW_WIN32_BUILD/e2e-out/win32_soak/rounds.txt.
# Not simulated time: the 64-bit libfaketime cannot load into 32-bit Wine, and
# the 32-bit one (libfaketime:i386), preloaded into the program and the
# wineserver, fakes the wineserver's clock only; the program's clock and its
# waits stay real (cmd's "time /t" and ping's pauses under it, Wine 8.0).
set -u
if [ -n "${1:-}" ]; then TW_WIN32_BUILD=$(cd "$1" && pwd) || exit 1; fi
export TW_WIN32_BUILD=${TW_WIN32_BUILD:?give the Windows build folder as argument or in TW_WIN32_BUILD}
export TW_SOURCE_DIR=${TW_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/win32/e2e/lib.sh"
minutes=${MINUTES:-20}
w32_need
w32_start_session soak
w32_start
stop_at=$(($(date +%s) + minutes * 60))

boxes=0
# close_boxes: closes any error box and counts it.
close_boxes() {
  local box
  while box=$(e2e_second_window "$win"); do
    boxes=$((boxes + 1))
    e2e_screenshot "win32_soak-box-$boxes"
    e2e_close_error_box "$box" || e2e_fail "an error box does not close"
  done
}
shows_down() { close_boxes && w32_button "$2-now" "$1" && w32_not w32_same "$2-before" "$2-now"; }
# mode <button x> <name>: presses a mode button and waits until it shows down.
mode() {
  w32_button "$2-before" "$1"
  xdotool mousemove $((wx + $1 + 9)) $((wy + 155)) click 1 mousemove 600 700
  w32_wait_for 10 shows_down "$1" "$2" || echo "  round $round: the $2 button did not go down" >&2
}
message_line() { w32_text TindleWick 40 36; }
date_text='^[01][0-9]/[0-3][0-9] [AP]M [0-9]{1,2}:[0-5][0-9]\.$'
shows_date() { [[ "$(message_line)" =~ $date_text ]]; }
bell_up() { w32_button bell-now 22 && w32_same bell-up bell-now; }

# figures: "gdi_objects windows rss_kib fds threads"
figures() {
  local gui
  gui=$(w32_probe resources TindleWickApp) || gui="- - - -"
  read -r _ _ gdi windows <<<"$gui"
  echo "$gdi $windows $(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)" \
    "$(find /proc/"$pid"/fd -mindepth 1 2>/dev/null | wc -l)" \
    "$(awk '/^Threads/ {print $2}' /proc/"$pid"/status)"
}

w32_button bell-up 22
rings=0 ends=0 round=0 warm=""
: >"$out/rounds.txt"
while [ "$(date +%s)" -lt "$stop_at" ]; do
  round=$((round + 1))
  close_boxes
  mode 3 greeting
  mode 41 anniversary
  mode 79 datetime
  # The alarm for the next minute, or the one after when too little is left to type.
  now=$(date +%s)
  target=$(((now / 60 + ($((now % 60)) > 35 ? 2 : 1)) * 60))
  xdotool mousemove $((wx + 31)) $((wy + 155)) click 1
  w32_dialog_placed Dialog || e2e_fail "round $round: the alarm dialog did not appear"
  w32_type_into "$dlg" 60 53 "$(date -u -d "@$target" +%-H)"
  xdotool key Tab key ctrl+a type --delay 60 "$(date -u -d "@$target" +%-M)"
  w32_wait_for 10 w32_text_is Dialog 87 53 "$(date -u -d "@$target" +%-M)" ||
    echo "  round $round: the minute field reads '$last_text'" >&2
  xdotool mousemove $((dl + 110)) $((dt + 80)) click 1 mousemove 600 700
  w32_wait_for 10 w32_gone Dialog || e2e_fail "round $round: \"Set\" did not close the alarm dialog"
  while [ "$(date +%s)" -lt "$target" ]; do sleep 0.5; done
  if w32_wait_for 20 bell_up; then
    rings=$((rings + 1))
  else
    check "round $round: the alarm for $(date -u -d "@$target" +%H:%M) did not ring" false
  fi
  # The countdown: the hourglass, one minute, Enter; the date and time come back at its end.
  xdotool mousemove $((wx + 69)) $((wy + 155)) click 1
  w32_dialog_placed Form3 || e2e_fail "round $round: the countdown dialog did not appear"
  w32_type_into "$dlg" 87 54 1
  xdotool key Return
  w32_wait_for 10 w32_gone Form3 || e2e_fail "round $round: Enter did not close the countdown dialog"
  counting() { [[ "$(message_line)" == あと* ]]; }
  w32_wait_for 10 counting || echo "  round $round: the countdown does not show" >&2
  if w32_wait_for 80 shows_date; then
    ends=$((ends + 1))
  else
    check "round $round: the one-minute countdown did not end" false
  fi
  close_boxes
  last=$(figures)
  echo "$round $(date +%T) $last" >>"$out/rounds.txt"
  [ -n "$warm" ] || warm=$last
done
e2e_screenshot win32_soak-end
end=$last
elapsed=$((minutes * 60 - stop_at + $(date +%s)))

read -r g0 w0 r0 f0 t0 <<<"$warm"
read -r g1 w1 r1 f1 t1 <<<"$end"
echo "| $((elapsed / 60)) real minutes under Wine | after round 1 | after round $round |"
echo "|---|---|---|"
printf '| GDI objects (handle table) | %s | %s |\n| windows | %s | %s |\n' "$g0" "$g1" "$w0" "$w1"
printf '| RSS of the Wine process | %.1f MiB | %.1f MiB |\n' \
  "$(awk -v k="$r0" 'BEGIN {print k / 1024}')" "$(awk -v k="$r1" 'BEGIN {print k / 1024}')"
printf '| open fds | %s | %s |\n| threads | %s | %s |\n' "$f0" "$f1" "$t0" "$t1"
echo
echo "- alarms rung: $rings of $round; countdowns ended: $ends of $round; error boxes: $boxes"
echo "- GetGuiResources under Wine: $(w32_probe resources TindleWickApp | cut -d' ' -f1-2) (GDI, USER)"
echo "- per round: $out/rounds.txt (round time gdi windows rss_kib fds threads)"
w32_quit
[ "$failures" = 0 ] || e2e_fail "$failures check(s) failed"
