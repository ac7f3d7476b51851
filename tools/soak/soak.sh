#!/usr/bin/env bash
# Developer tool: hours of simulated time of the real program on a private
# Xvfb with openbox, its clock sped up by libfaketime; prints what it holds
# after the first hour (warm-up) and at the end. Usage:
#   tools/soak/soak.sh [build folder]     (or TW_BINARY_DIR)
# HOURS (10): simulated hours; SPEED (60): simulated seconds per real second.
# Each simulated hour it presses the five mode buttons (greeting, anniversary,
# date/time, then the bell: an alarm a few minutes ahead that must ring, then
# the hourglass: a one-minute countdown that must end); each ring and each end
# plays the chime, which an ALSA file plugin counts. An error box is closed
# and counted. Figures: resident memory, open files, threads, and the X
# resources of the program's client (xrestop). A line per hour goes to
# $TW_BINARY_DIR/e2e-out/soak/hours.txt.
set -u
if [ -n "${1:-}" ]; then TW_BINARY_DIR=$(cd "$1" && pwd) || exit 1; fi
export TW_BINARY_DIR=${TW_BINARY_DIR:?give the build folder as argument or in TW_BINARY_DIR}
export TW_SOURCE_DIR=${TW_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/e2e/lib.sh"
hours=${HOURS:-10}
speed=${SPEED:-60}
[ -e /usr/share/alsa/alsa.conf ] || e2e_fail "ALSA's configuration is not installed"
e2e_begin --faketime --wm "$prog" xrestop import compare
export TZ=UTC
out="$E2E_OUT/soak"
home="$out/home"
chime="$out/chime.raw"
rm -rf "$out" && mkdir -p "$home/config"
# Each play opens the file anew, which would start it again: through a pipe
# that appends, the file holds every chime.
cat >"$home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "| cat >>'$chime'"
  format "raw"
}
ASOUND
# What one chime writes (tests/e2e/alarm_countdown_test.sh).
chime_bytes=41836
chimes() { echo $(($(stat -c %s "$chime" 2>/dev/null || echo 0) / chime_bytes)); }

# The program's clock: 09:00:00 at its start, SPEED times as fast as the wall clock.
sim_start=$(date -u -d '2027-01-02 09:00:00' +%s)
HOME="$home" XDG_CONFIG_HOME="$home/config" LD_PRELOAD="$E2E_FAKETIME_LIB" \
  FAKETIME="@2027-01-02 09:00:00 x$speed" "$prog" >"$out/program.log" 2>&1 &
pid=$!
real_start=$(e2e_now_ms)
e2e_pids+=("$pid")
sim_now() { echo $((sim_start + ($(e2e_now_ms) - real_start) * speed / 1000)); }
# wait_sim <simulated epoch seconds>: until the program's clock has come there.
wait_sim() {
  while [ "$(sim_now)" -lt "$1" ]; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended (see $out/program.log)"
    sleep 0.2
  done
}
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
e2e_wait_for 10 e2e_strip_drawn "$win" || e2e_fail "the main window did not paint"
read -r left top _ <<<"$(e2e_window_geometry "$win")"

boxes=0
# close_boxes: closes any error box and counts it.
close_boxes() {
  local box
  while box=$(e2e_second_window "$win"); do
    boxes=$((boxes + 1))
    e2e_screenshot "soak-box-$boxes"
    e2e_close_error_box "$box" || e2e_fail "an error box does not close"
  done
}
dialog_shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
dialog_gone() { ! dialog_shown "$1" >/dev/null; }
# press <button x>: clicks the mode-bar button at x,146 of the window.
press() { xdotool mousemove $((left + $1 + 9)) $((top + 155)) click 1 mousemove 600 600; }
# type_into <window id> <x> <y> <text>: replaces a field's text.
type_into() {
  local dx dy
  read -r dx dy _ <<<"$(e2e_window_geometry "$1")"
  xdotool mousemove $((dx + $2)) $((dy + $3)) click 1 key ctrl+a type "$4"
}
chimes_reach() { [ "$(chimes)" -ge "$1" ]; }
# button_shot <name> <x>: the 18 x 18 mode-bar button at x,146.
button_shot() {
  import -window root -crop "18x18+$((left + $2))+$((top + 146))" +repage "$out/$1.png" 2>/dev/null
}
differs() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1)" != 0 ]; }
# mode <button x> <name>: presses a mode button and waits until it shows down.
mode() {
  button_shot "$2-before" "$1"
  press "$1"
  e2e_wait_for 10 shows_down "$1" "$2" || echo "  hour $hour: the $2 button did not go down" >&2
}

shows_down() { close_boxes && button_shot "$2-now" "$1" && differs "$2-before" "$2-now"; }

# figures: "rss_kib fds threads x_windows x_pixmaps x_gcs x_pictures x_total_bytes"
figures() {
  local rss fds threads x
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
  fds=$(find /proc/"$pid"/fd -mindepth 1 2>/dev/null | wc -l)
  threads=$(awk '/^Threads/ {print $2}' /proc/"$pid"/status)
  x=$(xrestop -b -m 1 2>/dev/null | awk -v pid="$pid" '
    / - .*\( PID: *[0-9?]+ *\):$/ { mine = ($0 ~ "PID: *" pid " *\\):$") }
    mine && /^\twindows/ { w = $3 } mine && /^\tpixmaps/ { p = $3 } mine && /^\tGCs/ { g = $3 }
    mine && /^\tpictures/ { q = $3 } mine && /^\ttotal bytes/ { b = $4; sub("~", "", b) }
    END { printf "%s %s %s %s %s", w, p, g, q, b }')
  echo "$rss $fds $threads $x"
}

rings=0 ends=0 failures=0
: >"$out/hours.txt"
for ((hour = 0; hour < hours; hour++)); do
  begin=$((sim_start + hour * 3600))
  wait_sim "$begin"
  close_boxes
  mode 3 greeting
  mode 41 anniversary
  mode 79 datetime
  # The alarm: the bell, a time three simulated minutes ahead, "Set".
  target=$((($(sim_now) / 60 + 3) * 60))
  press 22
  dlg=$(e2e_wait_for 10 dialog_shown Dialog) || e2e_fail "hour $hour: the alarm dialog did not appear"
  type_into "$dlg" 60 53 "$(date -u -d "@$target" +%-H)"
  type_into "$dlg" 87 53 "$(date -u -d "@$target" +%-M)"
  read -r dl dt _ <<<"$(e2e_window_geometry "$dlg")"
  xdotool mousemove $((dl + 110)) $((dt + 80)) click 1 mousemove 600 600
  e2e_wait_for 10 dialog_gone Dialog || e2e_fail "hour $hour: \"Set\" did not close the alarm dialog"
  want=$(($(chimes) + 1))
  wait_sim "$target"
  if e2e_wait_for $((120 / speed + 10)) chimes_reach "$want"; then
    rings=$((rings + 1))
  else
    check "hour $hour: the alarm for $(date -u -d "@$target" +%H:%M) did not ring" false
  fi
  # The countdown: the hourglass, one minute, Enter.
  press 60
  dlg=$(e2e_wait_for 10 dialog_shown Form3) || e2e_fail "hour $hour: the countdown dialog did not appear"
  type_into "$dlg" 87 54 1
  xdotool key Return
  e2e_wait_for 10 dialog_gone Form3 || e2e_fail "hour $hour: Enter did not close the countdown dialog"
  want=$(($(chimes) + 1))
  if e2e_wait_for $((120 / speed + 10)) chimes_reach "$want"; then
    ends=$((ends + 1))
  else
    check "hour $hour: the one-minute countdown did not end with the chime" false
  fi
  close_boxes
  # The rest of the hour is idle; the figures are taken at its end.
  wait_sim $((begin + 3600))
  now=$(figures)
  echo "$((hour + 1)) $now" >>"$out/hours.txt"
  [ "$hour" = 0 ] && warm=$now
done
e2e_screenshot soak-end
end=$now

read -r r0 f0 t0 w0 p0 g0 q0 b0 <<<"$warm"
read -r r1 f1 t1 w1 p1 g1 q1 b1 <<<"$end"
echo "| $hours simulated hours at x$speed (Linux) | after hour 1 | after hour $hours |"
echo "|---|---|---|"
printf '| RSS | %.1f MiB | %.1f MiB |\n' "$(awk -v k="$r0" 'BEGIN {print k / 1024}')" \
  "$(awk -v k="$r1" 'BEGIN {print k / 1024}')"
printf '| open fds | %s | %s |\n| threads | %s | %s |\n' "$f0" "$f1" "$t0" "$t1"
printf '| X windows | %s | %s |\n| X pixmaps | %s | %s |\n' "$w0" "$w1" "$p0" "$p1"
printf '| X GCs | %s | %s |\n| X pictures | %s | %s |\n' "$g0" "$g1" "$q0" "$q1"
printf '| X bytes (xrestop total) | %s | %s |\n' "$b0" "$b1"
echo
echo "- alarms rung: $rings of $hours; countdowns ended: $ends of $hours; chimes: $(chimes); error boxes: $boxes"
echo "- per hour: $out/hours.txt (hour rss_kib fds threads x_windows x_pixmaps x_gcs x_pictures x_bytes)"
kill -TERM "$pid"
e2e_wait_exit "$pid" 10 || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures check(s) failed"
