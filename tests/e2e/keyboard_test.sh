#!/usr/bin/env bash
# The clock from the keyboard alone, as a screen reader's user drives it: Tab
# moves the focus through the mode bar, the bell and the title strip's marks
# (read over AT-SPI); Shift+F10 opens the window's menu; the bell, Space, 7,
# Tab, 5, Tab to Set and Space store 7 and 5 and leave the bell down; the
# countdown button, Space, 1, Tab to Start and Space start a countdown in the
# message line; the menu's Own Events, row 6 typed and OK pressed by Space
# store the row.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --own-bus --wm --atspi "$prog"
out="$E2E_OUT/keyboard"
config="$out-config"
file="$config/brannowelt/VARNE.json"
rm -rf "$config" && mkdir -p "$config"
atspi() { /usr/bin/python3 "$here/atspi_read.py" "$@" 2>>"$out.atspi.err"; }
failures=0

XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
# The mouse stays out of the way: nothing below is clicked.
xdotool mousemove 600 600
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
xdotool windowactivate "$win" 2>/dev/null
e2e_wait_for 5 active "$win" || e2e_fail "the main window did not become active"

focus_on() { [ "$(atspi --focused TindleWick "$1")" = "$2" ]; }
reads() { [ "$(atspi --describe TindleWick "$1")" = "$2" ]; }
expect() { # expect <what> <command...>: waits up to 5 s for the command to hold
  local what=$1
  shift
  e2e_wait_for 5 "$@" || {
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  }
}
# tab_to <window> <id>: one Tab, then the focus is read on that control.
tab_to() {
  xdotool key Tab
  expect "Tab moves the focus to $1/$2 (it is on '$(atspi --focused TindleWick "$1")')" \
    focus_on "$1" "$2"
}

# --- Tab through the buttons, wrapping round --------------------------------
for id in SpeedButton1 SpeedButton2 SpeedButton3 SpeedButton4 SpeedButton5 Label2 Label3 \
  SpeedButton1; do
  tab_to Form1 "$id"
done
xdotool key shift+Tab
expect "Shift+Tab goes back to Label3" focus_on Form1 Label3
expect "the focused mark reads as a focusable push button" \
  reads Form1/Label3 "push button|巻き上げ|Label3|-"

# --- Shift+F10 opens the menu; Escape closes it --------------------------------
before=$(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort)
xdotool key shift+F10
menu=$(e2e_wait_for 5 e2e_new_window "$before" tindlewick) || e2e_fail "Shift+F10 opened no menu"
xdotool key Escape
menu_gone() { ! xdotool search --onlyvisible --class tindlewick 2>/dev/null | grep -qx "$menu"; }
expect "Escape closes the menu" menu_gone

# --- The alarm: the bell, Space, 7, Tab, 5, Tab to Set, Space -----------------
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect "the focus is on the bell" focus_on Form1 SpeedButton2
xdotool key space
dlg=$(e2e_wait_window '^Dialog$' 10) || e2e_fail "Space on the bell opened no alarm dialog"
expect "the alarm dialog takes the keyboard" active "$dlg"
expect "the hour field has the focus" focus_on Form2 Edit1
xdotool type 7
xdotool key Tab
expect "Tab moves to the minute field" focus_on Form2 Edit2
xdotool type 5
tab_to Form2 SpeedButton1
xdotool key space
dialog_gone() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -q .; }
expect "Space on Set closes the dialog" dialog_gone Dialog
stored() { grep -q "\"$1\": *\"$2\"" "$file" 2>/dev/null; }
expect "the hour 7 is stored" stored almji 7
expect "the minute 5 is stored" stored almfun 5
expect "the bell is down" reads Form1/SpeedButton2 "check box|アラーム|SpeedButton2|checked"

# --- A countdown: the hourglass, Space, 1, Tab to Start, Space -----------------
expect "the main window is active again" active "$win"
expect "the bell keeps the focus" focus_on Form1 SpeedButton2
xdotool key Tab Tab
expect "the focus is on the countdown button" focus_on Form1 SpeedButton4
xdotool key space
dlg=$(e2e_wait_window '^Form3$' 10) || e2e_fail "Space on the countdown button opened no dialog"
expect "the countdown dialog takes the keyboard" active "$dlg"
xdotool type 1
tab_to Form3 SpeedButton1
xdotool key space
expect "Space on Start closes the dialog" dialog_gone Form3
counting() { atspi TindleWick Edit1 | grep -qE '^あと[0-9]+分[0-9]+秒です$'; }
expect "the message line counts down" counting
expect "the countdown mode is on" \
  reads Form1/SpeedButton4 "radio button|カウントダウンモード|SpeedButton4|checked"

# --- The event list: Own Events from the menu, row 6, OK by Space -------------
before=$(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort)
xdotool key shift+F10
menu=$(e2e_wait_for 5 e2e_new_window "$before" tindlewick) || e2e_fail "Shift+F10 opened no menu"
# Own Events is the entry above QUIT, the last one.
xdotool key Up Up Return
editor=$(e2e_wait_window '^Form4$' 10) || e2e_fail "Own Events opened no editor"
expect "the editor takes the keyboard" active "$editor"
xdotool key Down Down Down Down Down
xdotool type --delay 60 "Trip"
xdotool key Return
tab_to Form4 SpeedButton2
xdotool key space
expect "Space on OK closes the editor" dialog_gone Form4
expect "row 6 is stored" stored event6 Trip

kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures keyboard checks failed"
echo "PASS: Tab through the buttons, Shift+F10's menu, the alarm, a countdown and an event row set from the keyboard alone"
