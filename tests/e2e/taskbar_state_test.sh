#!/usr/bin/env bash
# No window of the clock gets a taskbar button or a place in the pager, under
# a window manager that honours _NET_WM_STATE: the main window, also after
# "Stay on TOP" is switched off and on again, and each dialog (alarm,
# countdown, the event editor) when shown, hidden and shown again.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --wm "$prog" import convert
out="$E2E_OUT/taskbar_state"
config="$out-config"
rm -rf "$config" && mkdir -p "$config"
XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
read -r wx wy _ <<<"$(e2e_window_geometry "$win")"

failures=0
# off_bars <window id>: the window's state keeps it off the taskbar and the pager.
off_bars() {
  local state
  state=$(e2e_wm_state "$1")
  grep -qx _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && grep -qx _NET_WM_STATE_SKIP_PAGER <<<"$state"
}
# check_off_bars <what> <window id>: waits for the states, says what it saw.
check_off_bars() {
  e2e_wait_for 3 off_bars "$2" ||
    check "$1 is off the taskbar and the pager (state: $(e2e_wm_state "$2" | tr '\n' ' '))" false
}
# menu_row <row>: picks that row of the main window's six-row menu
# (Stay on TOP, three hand colours, Own Events, QUIT).
menu_row() {
  local popup menu mx my mw mh
  popup=$(e2e_open_popup $((wx + 50)) $((wy + 100)) tindlewick) || e2e_fail "no menu"
  read -r menu mx my mw mh <<<"$popup"
  e2e_menu_click "$mx" "$my" "$mw" "$mh" "$1" 6 || e2e_fail "the menu did not take row $1"
}
click_main() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1 mousemove 600 600; }
# click_in <window id> <x> <y>: a click at that point of the window.
click_in() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click 1 mousemove 600 600
}
# dialog <caption>: waits for the dialog to be shown and prints its id.
dialog() { e2e_wait_window "^$1\$" 10 || e2e_fail "$1 did not appear"; }
gone() { e2e_wait_for 5 e2e_not e2e_visible_window "^$1\$" >/dev/null || e2e_fail "$1 did not close"; }
stays_on_top() { e2e_wm_state "$win" | grep -qx _NET_WM_STATE_ABOVE; }

check_off_bars "the main window" "$win"
# A first run starts with Stay on TOP off.
menu_row 0
check "Stay on TOP is on" e2e_wait_for 3 stays_on_top
check_off_bars "the main window after Stay on TOP came on" "$win"
menu_row 0
check "Stay on TOP is off" e2e_wait_for 3 e2e_not stays_on_top
check_off_bars "the main window after Stay on TOP went off" "$win"

# The alarm dialog: the bell opens it, "Disable" closes it.
for round in first again; do
  click_main 31 155
  dlg=$(dialog Dialog)
  check_off_bars "the alarm dialog ($round)" "$dlg"
  click_in "$dlg" 40 80
  gone Dialog
done

# The countdown dialog: the hourglass opens it, "Start" closes it; date/time
# mode ends the countdown, so that the hourglass opens the dialog again.
for round in first again; do
  click_main 69 155
  dlg=$(dialog Form3)
  check_off_bars "the countdown dialog ($round)" "$dlg"
  click_in "$dlg" 107 80
  gone Form3
  click_main 88 155
done

# The event editor: "Own Events" opens it, "OK" closes it.
for round in first again; do
  menu_row 4
  dlg=$(dialog Form4)
  check_off_bars "the event editor ($round)" "$dlg"
  click_in "$dlg" 115 85
  gone Form4
done

check "the main window is still off the bars" off_bars "$win"
kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures checks failed"
echo "PASS: the main window and the three dialogs stay off the taskbar and the pager"
