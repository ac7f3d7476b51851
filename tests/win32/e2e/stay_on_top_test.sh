#!/usr/bin/env bash
# "Stay on TOP" of the Windows program under Wine, with Notepad as another
# window over the clock's place: chosen in the context menu, it makes the
# clock topmost, so it stays in front when Notepad becomes the active window,
# and its item shows the check mark; chosen again, the clock is an ordinary
# window that the active Notepad covers, and the mark is gone; "QUIT" stores
# the option.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session stay_on_top

# --- Notepad first, where the clock will open ------------------------------------
wine notepad >"$out/notepad.log" 2>&1 &
notepad=$!
e2e_pids+=("$notepad")
other=$(w32_wait_window 'Untitled - Notepad' 60) || e2e_fail "Notepad did not appear"
read -r ox oy ow oh <<<"$(e2e_window_geometry "$other")"
[ "$ox" -le 200 ] && [ "$oy" -le 121 ] && [ $((ox + ow)) -ge 320 ] && [ $((oy + oh)) -ge 310 ] ||
  e2e_fail "Notepad at $ox,$oy ${ow}x$oh does not cover the clock's place 200,121 99x168"
w32_start

notepad_front() { [ "$(w32_probe window 'Untitled - Notepad' | cut -d' ' -f8)" = 1 ]; }
# activate_notepad: a click into Notepad, away from the clock; waits until it is the active window.
activate_notepad() {
  xdotool mousemove $((ox + ow - 60)) $((oy + oh - 60)) click 1
  w32_wait_for 20 notepad_front
}
topmost_is() { [ "$(w32_probe window TindleWick | cut -d' ' -f7)" = "$1" ]; }
covered() { ! w32_strip_is title.png; }
# menu_stay_on_top <shot name>: opens the menu, keeps a picture of its first
# row, chooses it.
menu_stay_on_top() {
  w32_place
  w32_menu_open $((wx + 50)) $((wy + 100)) || return 1
  w32_menu_row_shot "$1" 0
  w32_menu_click 0
}

# --- On: topmost, in front of the active Notepad, the item checked --------------
check "the context menu did not open" menu_stay_on_top menu-first
check "\"Stay on TOP\" shows a check mark before it was chosen" w32_not w32_checked menu-first
check "\"Stay on TOP\" did not make the clock a topmost window" w32_wait_for 20 topmost_is 1
check "Notepad did not become the active window" activate_notepad
# The clock must stay in view for a while after Notepad became active.
check "the active Notepad covered the topmost clock" w32_not w32_wait_for 5 covered
e2e_screenshot win32_stay_on_top-front
check "the context menu did not open a second time" menu_stay_on_top menu-checked
check "\"Stay on TOP\" shows no check mark once chosen" w32_checked menu-checked

# --- Off: an ordinary window again, which the active Notepad covers -------------
check "\"Stay on TOP\" a second time did not end the topmost state" w32_wait_for 20 topmost_is 0
check "Notepad did not become the active window again" activate_notepad
check "the active Notepad does not cover the ordinary clock" w32_wait_for 20 covered
e2e_screenshot win32_stay_on_top-covered

# --- On once more without Notepad; "QUIT" stores it ------------------------------
kill "$notepad"
check "the clock did not show again when Notepad closed" w32_wait_for 20 w32_strip_is title.png
check "the context menu did not open a third time" menu_stay_on_top menu-third
check "\"Stay on TOP\" shows a check mark after it was chosen twice" w32_not w32_checked menu-third
check "\"Stay on TOP\" a third time did not make the clock topmost" w32_wait_for 20 topmost_is 1
w32_quit
check "after \"QUIT\" the registry does not hold top=1 (see $out/registry.txt)" w32_reg_holds top=1

w32_finish "Stay on TOP kept the clock in front of the active Notepad with its check mark;" \
  "chosen again, Notepad covered it; stored by QUIT"
