#!/usr/bin/env bash
# "Stay on TOP" of the Windows program under Wine, with Notepad as another
# window that overlaps the clock's top-left corner: chosen in the context
# menu, it makes the clock a topmost window that stays before the active
# Notepad, and its item shows the check mark; chosen again, the clock is an
# ordinary window that the active Notepad covers, and the mark is gone; "QUIT"
# stores the option.
# Wine without a window manager raises a clicked window above all others on
# the X screen, topmost ones too; so "before the active Notepad" is read from
# the window order the program sets (the probe's zorder), while "covered" is
# seen on the screen.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session stay_on_top

# --- Notepad first; the clock opens with its top-left 50 x 46 under it -----------
wine notepad >"$out/notepad.log" 2>&1 &
notepad=$!
e2e_pids+=("$notepad")
other=$(w32_wait_window 'Untitled - Notepad' 60) || e2e_fail "Notepad did not appear"
read -r ox oy ow oh <<<"$(e2e_window_geometry "$other")"
left=$((ox + ow - 50)) top=$((oy + oh - 46))
[ "$ox" -le "$left" ] && [ "$oy" -le "$top" ] && [ $((left + 99)) -le 1024 ] &&
  [ $((top + 168)) -le 768 ] || e2e_fail "Notepad at $ox,$oy ${ow}x$oh leaves no room for the clock"
for pair in l=$left t=$top tancolor=0 tyoucolor=0 byoucolor=0 top=0 realmode=0; do
  wine reg add "$w32_key" /v "${pair%%=*}" /t REG_DWORD /d "${pair#*=}" /f >/dev/null 2>&1
done
w32_start
check "the clock is at $wx,$wy, not at the stored $left,$top" test "$wx $wy" = "$left $top"

in_order() { # in_order <title> <title>: the first stands before the second in the window order
  w32_probe zorder >"$out/zorder.txt"
  local first second
  first=$(grep -nx "[01] $1" "$out/zorder.txt" | head -n 1 | cut -d: -f1)
  second=$(grep -nx "[01] $2" "$out/zorder.txt" | head -n 1 | cut -d: -f1)
  [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ]
}
notepad_front() { [ "$(w32_probe window 'Untitled - Notepad' | cut -d' ' -f8)" = 1 ]; }
# activate_notepad: a click into Notepad, away from the clock; waits until it is the active window.
activate_notepad() {
  xdotool mousemove $((ox + 60)) $((oy + 100)) click 1
  w32_wait_for 20 notepad_front
}
topmost_is() { [ "$(w32_probe window TindleWick | cut -d' ' -f7)" = "$1" ]; }
covered() { ! w32_strip_is title.png; }
# The menu opens over the picture right of Notepad.
w32_menu_x=75
# menu_stay_on_top <shot name>: opens the menu, keeps a picture of its first row, chooses it.
menu_stay_on_top() {
  w32_menu_open $((wx + w32_menu_x)) $((wy + 100)) || return 1
  w32_menu_row_shot "$1" 0
  w32_menu_click 0
}

check "the clock does not show its whole title strip above Notepad at the start" w32_not covered
# --- On: topmost, before the active Notepad, the item checked -----------------
check "the context menu did not open" menu_stay_on_top menu-first
check "\"Stay on TOP\" shows a check mark before it was chosen" w32_not w32_checked menu-first
check "\"Stay on TOP\" did not make the clock a topmost window" w32_wait_for 20 topmost_is 1
check "Notepad did not become the active window" activate_notepad
check "the topmost clock does not stand before the active Notepad (see $out/zorder.txt)" \
  in_order TindleWick 'Untitled - Notepad'
e2e_screenshot win32_stay_on_top-on
check "the context menu did not open a second time" menu_stay_on_top menu-checked
check "\"Stay on TOP\" shows no check mark once chosen" w32_checked menu-checked

# --- Off: an ordinary window again, which the active Notepad covers -------------
check "\"Stay on TOP\" a second time did not end the topmost state" w32_wait_for 20 topmost_is 0
check "Notepad did not become the active window again" activate_notepad
check "the active Notepad does not cover the ordinary clock" w32_wait_for 20 covered
check "the active Notepad does not stand before the ordinary clock (see $out/zorder.txt)" \
  in_order 'Untitled - Notepad' TindleWick
e2e_screenshot win32_stay_on_top-off

# --- On once more; "QUIT" stores it ---------------------------------------------
check "the context menu did not open a third time" menu_stay_on_top menu-third
check "\"Stay on TOP\" shows a check mark after it was chosen twice" w32_not w32_checked menu-third
check "\"Stay on TOP\" a third time did not make the clock topmost" w32_wait_for 20 topmost_is 1
check "the topmost clock is still covered by Notepad" w32_wait_for 20 w32_not covered
w32_quit
check "after \"QUIT\" the registry does not hold top=1 (see $out/registry.txt)" w32_reg_holds top=1

w32_finish "Stay on TOP made the clock topmost before the active Notepad, with its check mark;" \
  "chosen again, Notepad covered it; stored by QUIT"
