#!/usr/bin/env bash
# The alarm and the countdown on a real X server, with the chime captured by
# an ALSA file plugin: an alarm set one minute ahead rings exactly one chime
# and puts the bell up (the minute typed as "05"); a one-minute countdown
# started with Enter counts down in the message line (read as a screen reader
# reads it) and ends with the chime and date/time mode again (clock sped up).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
wav="${TW_SOURCE_DIR:?}/src/resources/ding.wav"
[ -e /usr/share/alsa/alsa.conf ] || e2e_skip "ALSA's configuration is not installed"
# The accessibility bus lives on a session bus of this test's own.
e2e_begin --own-bus --faketime --wm --atspi "$prog" import convert compare
export TZ=UTC
out="$E2E_OUT/alarm_countdown"
home="$out-home"
chime="$out-chime.raw"
rm -rf "$home" && mkdir -p "$home/config"
# The default device writes what it plays into a file and needs no sound card.
cat >"$home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$chime"
  format "raw"
}
ASOUND
chime_bytes=41836
tail -c "$chime_bytes" "$wav" >"$out-expected.raw"

failures=0
message_line() { /usr/bin/python3 "$here/atspi_read.py" TindleWick メッセージ 2>>"$out.atspi.err"; }

# start <run name> <FAKETIME>: starts the program, sets pid, win, left, top.
start() {
  rm -f "$chime"
  HOME="$home" XDG_CONFIG_HOME="$home/config" LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME="$2" \
    "$prog" >"$out.$1.log" 2>"$out.$1.err" &
  pid=$!
  e2e_pids+=("$pid")
  win=$(e2e_wait_window '^TindleWick$' 20) ||
    e2e_fail "$1: the main window did not appear on $DISPLAY"
  read -r left top _ <<<"$(e2e_window_geometry "$win")"
  # The buttons' first pictures are the references for what comes later.
  e2e_wait_for 5 e2e_strip_drawn "$win" || e2e_fail "$1: the main window did not paint"
}
quit() {
  kill -TERM "$pid" 2>/dev/null
  e2e_wait_exit "$pid" 10 || kill -KILL "$pid" 2>/dev/null
}
# button_shot <name> <x> <y>: the 18 x 18 mode-bar button at x,y of the window.
button_shot() {
  import -window root -crop "18x18+$((left + $2))+$((top + $3))" +repage "$out-$1.png" 2>/dev/null
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
chime_size() { stat -c %s "$chime" 2>/dev/null || echo 0; }
chime_complete() { [ "$(chime_size)" -ge "$chime_bytes" ]; }
dialog_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
dialog_gone() { ! dialog_shown "$1"; }
# type_into <window id> <x> <y> <text>: replaces a field's text.
type_into() {
  read -r dx dy _ <<<"$(e2e_window_geometry "$1")"
  xdotool mousemove $((dx + $2)) $((dy + $3)) click 1 key ctrl+a type "$4"
}
bell_up_again() {
  button_shot bell-now 22 146
  same_picture "$out-bell-up.png" "$out-bell-now.png"
}

# --- The alarm: 07:04:45 now, set for 7:05 ----------------------------------
start alarm '@2026-12-15 07:04:45'
xdotool mousemove 600 600
button_shot bell-up 22 146
xdotool mousemove $((left + 31)) $((top + 155)) click 1 mousemove 600 600
e2e_wait_for 10 dialog_shown Dialog || e2e_fail "the alarm dialog did not appear"
dlg=$(xdotool search --onlyvisible --name '^Dialog$' | head -n 1)
read -r dl dt dw dh <<<"$(e2e_window_geometry "$dlg")"
check "alarm dialog at 130,91 150x100 (is $dl,$dt ${dw}x$dh)" \
  test "$dl $dt $dw $dh" = "130 91 150 100"
check "the alarm dialog stays above other windows" \
  bash -c "xprop -id $dlg _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
# Two characters at most: "055" leaves "05", which rings at minute 5.
type_into "$dlg" 60 53 7
type_into "$dlg" 87 53 055
xdotool mousemove $((dl + 110)) $((dt + 80)) click 1 mousemove 600 600
check "Set closes the dialog" e2e_wait_for 5 dialog_gone Dialog
button_shot bell-armed 22 146
check "the bell is down once armed" \
  bash -c "! [ \"\$(compare -metric AE '$out-bell-up.png' '$out-bell-armed.png' null: 2>&1)\" = 0 ]"
check "the alarm rings by 07:05:01" e2e_wait_for 30 chime_complete
check "the bell comes up after the ring" e2e_wait_for 5 bell_up_again
# One chime only: nothing more arrives over the next main ticks.
e2e_wait_for 2 bash -c "[ \$(stat -c %s '$chime') -gt $chime_bytes ]"
check "exactly one chime's bytes ($(chime_size))" test "$(chime_size)" = "$chime_bytes"
check "the chime's bytes are the sound's own" cmp -s "$chime" "$out-expected.raw"
check "the dialog's texts are stored as typed, cut to two characters" \
  grep -q '"almfun": *"05"' "$home/config/brannowelt/VARNE.json"
e2e_screenshot alarm_countdown-rung
quit

# --- The countdown: one minute at five times the speed -------------------------
start countdown '@2026-12-15 10:00:00 x5'
xdotool mousemove 600 600
button_shot hourglass-up 60 146
xdotool mousemove $((left + 69)) $((top + 155)) click 1 mousemove 600 600
e2e_wait_for 10 dialog_shown Form3 || e2e_fail "the countdown dialog did not appear"
dlg=$(xdotool search --onlyvisible --name '^Form3$' | head -n 1)
type_into "$dlg" 87 54 1
xdotool key Return
started=$(date +%s%N)
check "Enter starts the countdown and closes the dialog" e2e_wait_for 5 dialog_gone Form3
e2e_screenshot alarm_countdown-running
button_shot datetime-running 79 146
# Every text the message line shows until the chime has played, in order.
: >"$out-texts.txt"
last=""
until=$(e2e_deadline 30)
while e2e_before "$until"; do
  text=$(message_line)
  [ -n "$text" ] && [ "$text" != "$last" ] && echo "$text" >>"$out-texts.txt" && last=$text
  chime_complete && [ "${text#12/15}" != "$text" ] && break
  sleep 0.05
done
ended=$(date +%s%N)
check "the countdown ends with the chime" chime_complete
# 60 s of program time at five times the speed, with slack for a busy machine.
took=$(((ended - started) / 1000000))
check "the countdown took about 12 s of real time (${took} ms)" test "$took" -ge 10000
# The texts count down a second at a time from 1:00 to the end, then the
# date and time come back.
check "the message line counts down, then shows the date and time ($(tr '\n' ' ' <"$out-texts.txt"))" \
  /usr/bin/python3 - "$out-texts.txt" <<'PY'
import re, sys
texts = open(sys.argv[1], encoding="utf-8").read().split("\n")[:-1]
counts = [int(m[1]) * 60 + int(m[2]) for t in texts if (m := re.fullmatch(r"あと(\d+)分(\d+)秒です", t))]
others = [t for t in texts if not t.startswith("あと")]
# A busy machine may read less often: at least ten texts, from the first
# half minute down to the last five seconds. The program's clock runs five
# times as fast, so a slow last read may already find a later minute.
minutes = [int(m[1]) for t in others if (m := re.fullmatch(r"12/15 AM 10:(\d\d)\.", t))]
ok = (len(counts) >= 10 and counts[0] >= 30 and counts[-1] <= 5 and min(counts) >= 1
      and all(a > b for a, b in zip(counts, counts[1:]))
      and re.fullmatch(r"12/15 AM 10:\d\d\.", texts[-1]) and minutes[-1] >= 1
      and all(t == "pi---------!" or re.fullmatch(r"12/15 AM 10:\d\d\.", t) for t in others))
sys.exit(0 if ok else 1)
PY
check "exactly one chime's bytes ($(chime_size))" test "$(chime_size)" = "$chime_bytes"
# Date/time mode again: the hourglass up, the date/time button down.
back_to_datetime() {
  button_shot hourglass-now 60 146
  button_shot datetime-now 79 146
  same_picture "$out-hourglass-up.png" "$out-hourglass-now.png" &&
    ! same_picture "$out-datetime-running.png" "$out-datetime-now.png"
}
check "date/time mode after the end" e2e_wait_for 5 back_to_datetime
check "the dialog stays away after the end" dialog_gone Form3
e2e_screenshot alarm_countdown-ended
quit

[ "$failures" -eq 0 ] || e2e_fail "$failures check(s) failed; see $out*"
echo "alarm and countdown: all checks passed"
