#!/usr/bin/env bash
# Greetings, anniversaries and the event list editor on a real X server, with
# the wall clock frozen at 2026-12-15 10:10:45 UTC: texts are read as a
# screen reader reads them (AT-SPI), the editor is opened from the menu, a row
# is typed and stored with "OK", and the settings file is read back.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
# The accessibility bus lives on a session bus of this test's own.
e2e_begin --own-bus --faketime --wm --atspi "$prog" import convert
export TZ=UTC
config="$E2E_OUT/companion-config"
file="$config/brannowelt/VARNE.json"
out="$E2E_OUT/companion"
rm -rf "$config" && mkdir -p "$config"
read_texts() { /usr/bin/python3 "$here/atspi_read.py" TindleWick "$@" 2>>"$out.atspi.err"; }

failures=0
text_is() { [ "$(read_texts "$1")" = "$2" ]; }
expect_text() { # expect_text <what> <accessible name> <text>: waits up to 5 s
  e2e_wait_for 5 text_is "$2" "$3" || {
    echo "FAILED: $1: $2 reads '$(read_texts "$2")', not '$3'" >&2
    failures=$((failures + 1))
  }
}

XDG_CONFIG_HOME="$config" LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME='2026-12-15 10:10:45' \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
read -r wx wy _ <<<"$(e2e_window_geometry "$win")"
expect_text "date/time mode at start" メッセージ "12/15 AM 10:10."

# --- Greeting: the clock's UTC milliseconds seed the draw -------------------
# 10:10:45.000 is 36645000 ms; state = 36645000 * 134775813 + 1 mod 2^32 and
# (30 * state) >> 32 = 26: "(考え中・・・)". At 10:00 no sleepy phrase.
xdotool mousemove $((wx + 12)) $((wy + 155)) click 1
expect_text "the greeting button" メッセージ "(考え中・・・)"

# --- Anniversary: no emperor's birthday in December since 2019 --------------
xdotool mousemove $((wx + 50)) $((wy + 155)) click 1
expect_text "the anniversary button" メッセージ "X'masまで10日"

# --- "Own Events" opens the editor up and left of the main window ----------
# Visible menu rows: Stay on TOP, three hand colours, Own Events, QUIT.
popup=$(e2e_open_popup $((wx + 50)) $((wy + 100)) tindlewick) || e2e_fail "no menu"
read -r menu mx my mw mh <<<"$popup"
e2e_menu_click "$mx" "$my" "$mw" "$mh" 4 6 || check "the menu did not take \"Own Events\"" false
editor=$(e2e_wait_window '^Form4$' 10) || e2e_fail "the editor did not appear"
placed() { read -r ex ey ew eh <<<"$(e2e_window_geometry "$editor")" && [ "$ex $ey" = "130 91" ]; }
e2e_wait_for 3 placed
check "the editor is at $ex,$ey ${ew}x$eh, not 130,91 150x100" \
  test "$ex $ey $ew $eh" = "130 91 150 100"
e2e_screenshot companion_editor
convert "$E2E_OUT/companion_editor.png" -crop "150x100+$ex+$ey" +repage "$out.editor.png"
e2e_zoom "$out.editor.png" 4
expect_text "the grid as a screen reader reads it" 自分の記念日の一覧 \
  "イベント|月/日;お正月|1/1;|;|;|;|;|"

# --- Type row 2 and press "OK" while the date cell is still being edited ----
# Row r of the grid is 14 px high, under a 1 px frame at 8,27.
xdotool mousemove $((ex + 46)) $((ey + 27 + 1 + 2 * 14 + 7)) click --repeat 2 --delay 80 1
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$editor" ]; }
e2e_wait_for 5 focused || check "the editor did not take the keyboard focus" false
# Typing goes where the focus is: the cell a screen reader is told of.
focus_cell() {
  /usr/bin/python3 "$here/atspi_read.py" --focused-cell TindleWick 自分の記念日の一覧 2>>"$out.atspi.err"
}
focus_on() { [ "$(focus_cell)" = "$1" ]; }
e2e_wait_for 5 focus_on 2,0 || check "the focus is on cell '$(focus_cell)', not row 2's name" false
xdotool type --delay 50 "Trip"
# Enter keeps the name; typing on the date cell opens it.
xdotool key Return Right
name_kept() { [ "$(read_texts 自分の記念日の一覧)" = "イベント|月/日;お正月|1/1;Trip|;|;|;|;|" ]; }
e2e_wait_for 5 name_kept ||
  check "after Enter the grid reads '$(read_texts 自分の記念日の一覧)', not Trip in row 2" false
e2e_wait_for 5 focus_on 2,1 || check "the focus is on cell '$(focus_cell)', not row 2's date" false
xdotool type --delay 50 "12/20"
# The date cell (84,58 40x14 in the window) shows the typed text: dark pixels.
date_shown() {
  import -window root -crop "40x14+$((ex + 84))+$((ey + 58))" +repage "$out.date.png" 2>/dev/null &&
    [ "$(convert "$out.date.png" -colorspace gray -threshold 30% -negate \
      -format '%[fx:int(mean*w*h)]' info:)" -ge 12 ]
}
e2e_wait_for 5 date_shown || check "the typed date does not show in row 2's date cell" false
e2e_screenshot companion_editor_typing
xdotool mousemove $((ex + 115)) $((ey + 85)) click 1
e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Form4\$' | grep -q ." ||
  check "the editor is still visible after OK" false

stored_rows() {
  /usr/bin/python3 -c '
import json, sys
values = json.load(open(sys.argv[1]))
print(";".join("%s|%s" % (values.get("event%d" % n), values.get("date%d" % n)) for n in range(7)))
print(len([k for k in values if k[:5] in ("event", "date0", "date1", "date2", "date3", "date4", "date5", "date6")]))
' "$file" 2>/dev/null
}
want_rows="イベント|月/日;お正月|1/1;Trip|12/20;|;|;|;|
14"
check "the settings file holds '$(stored_rows | tr '\n' ' ')', not the 14 values with row 2" \
  test "$(stored_rows)" = "$want_rows"

# --- The stored row takes part in the next anniversary -----------------------
xdotool mousemove $((wx + 50)) $((wy + 155)) click 1
expect_text "the anniversary button after OK" メッセージ "Tripまで5日"

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (screenshots in $E2E_OUT)"
echo "PASS: greeting and anniversary texts read over AT-SPI; the editor placed, typed and" \
  "stored by OK; the stored row counted"
