#!/usr/bin/env bash
# The tray icon of the Windows program under Wine, docked in Wine's own
# notification area (the "Wine System Tray" window; Xvfb has no tray of its
# own): the icon shows the program's picture; a right click on it opens the
# main window's menu at the pointer; "QUIT" there ends the program with the
# settings written, and the icon leaves the tray.
# One menu only: in Wine 8's tray window a later right click now and then
# reaches nobody (seen with Escape between two as well); the menu's other
# items from the tray are in tray_late_test.sh, whose tray takes every click.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session tray
w32_start

w32_wait_window 'Wine System Tray' 30 >/dev/null || e2e_fail "Wine's tray window did not appear"
# The first icon's 20 x 20 cell is the tray's client area's top-left corner.
read -r _ _ _ _ tx ty _ <<<"$(w32_probe window 'Wine System Tray')"
[ -n "$tx" ] || e2e_fail "the probe does not see the tray window"
icon_x=$((tx + 10)) icon_y=$((ty + 10))
check "the tray's first cell does not show the program's icon (see $out/icon.png)" \
  w32_wait_for 20 w32_icon_shown icon $((tx + 2)) $((ty + 2))
e2e_zoom "$out/icon.png" 8

# --- "QUIT" from the icon's menu: the program ends, settings written, icon gone ---
check "a right click on the tray icon did not open the menu at the pointer" \
  w32_tray_menu "$icon_x" "$icon_y" -1
if w32_wait_exit "$pid" 30; then
  check "\"QUIT\" in the tray menu ended the program with status $E2E_STATUS, not 0" \
    test "$E2E_STATUS" = 0
else
  check "the program still runs 30 s after \"QUIT\" in the tray menu" false
fi
check "after \"QUIT\" in the tray menu the registry does not hold the place (see $out/registry.txt)" \
  w32_reg_holds l=200 t=121 top=0
check "the icon stayed in the tray after the program ended" w32_wait_for 20 w32_gone 'Wine System Tray'

w32_finish "the icon docked in Wine's tray; its right-click menu opened at the pointer and QUIT" \
  "there ended the program with the settings written; the icon left"
