#!/usr/bin/env bash
# The event editor of the Windows program under Wine: "Own Events" shows it
# by the main window; row 1 is typed after a double click (Enter keeps the
# name, Right goes to the date, typing opens it), row 3 is reached with the
# arrow keys (Left back to its name), row 6 with the grid's scroll bar; "OK"
# while row 6's date is still being edited keeps it and hides the editor;
# "QUIT" leaves the 14 values event0..6 and date0..6 in the registry.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session event_editor
w32_start

check "the context menu did not open for \"Own Events\"" w32_menu_choose 4
w32_wait_window Form4 >/dev/null || e2e_fail "the event editor did not appear"
check "the event editor is not placed by the main window" w32_dialog_placed Form4
e2e_screenshot win32_event_editor-shown
topmost() { [ "$(w32_probe window Form4 | cut -d' ' -f7)" = 1 ]; }
check "the event editor does not stay on top" topmost

# The grid (8,27 134 x 49): a 1-pixel frame, columns of 74 and 40 pixels and
# rows of 14, each with a 1-pixel line after it; the scroll bar on the right.
cell() { # cell <column> <visible row>: prints the middle of that cell on the screen
  echo $((dl + 9 + ($1 == 0 ? 37 : 75 + 20))) $((dt + 28 + 15 * $2 + 7))
}
type_text() {
  xdotool key ctrl+a
  xdotool type --delay 60 "$1"
}

# --- Row 1 (under the header): double click, name, Enter, Right, date, Enter -----
read -r x y <<<"$(cell 0 1)"
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
type_text Alpha
xdotool key Return Right
type_text 1/2
xdotool key Return

# --- Row 3 by the arrow keys: its date, Left, its name ---------------------------
xdotool key Down Down
type_text 3/4
xdotool key Return Left
type_text Gamma
xdotool key Return
e2e_screenshot win32_event_editor-row3

# --- Row 6 by the scroll bar: four rows down, then it is the second one shown ------
for _ in 1 2 3 4; do
  xdotool mousemove $((dl + 133)) $((dt + 27 + 49 - 8)) click 1
done
read -r x y <<<"$(cell 0 2)"
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
type_text Zeta
xdotool key Return Right
type_text 6/7
e2e_screenshot win32_event_editor-row6

# --- "OK" while the date is still being edited ----------------------------------
xdotool mousemove $((dl + 115)) $((dt + 85)) click 1
check "\"OK\" did not hide the event editor" w32_wait_for 10 w32_gone Form4

w32_quit
# The 14 values: the header, the three typed rows, empty rows between.
w32_reg_values >/dev/null
rows=$(grep -E '^(event|date)[0-9]+=' "$out/registry.txt" | sort)
want=$(sort <<'EOF'
event0=イベント
date0=月/日
event1=Alpha
date1=1/2
event2=
date2=
event3=Gamma
date3=3/4
event4=
date4=
event5=
date5=
event6=Zeta
date6=6/7
EOF
)
check "the registry does not hold the 14 values with rows 1, 3 and 6 (see $out/registry.txt)" \
  test "$rows" = "$want"

w32_finish "rows 1, 3 and 6 typed (double click, Enter and Right, arrow keys, scroll bar);" \
  "OK kept them; the 14 values stored"
