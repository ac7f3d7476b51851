#!/usr/bin/env bash
# The Windows program under Wine on a 1920 x 1080 screen with a 40-pixel
# panel at the bottom (trayer, docked by openbox): a stored place far off the
# screen comes back inside the work area, the title strip above the panel,
# at 1821,1021 rather than at the screen's bottom, 1821,1061.
# Wine takes the work area from the window manager's _NET_WORKAREA when its
# session starts, so the session starts once the panel stands.
here=$(cd "$(dirname "$0")" && pwd)
e2e_screen=1920x1080
. "$here/lib.sh"
w32_need openbox xmessage trayer
w32_start_session work_area
e2e_start_openbox
e2e_wait_wm_ready
trayer --edge bottom --align left --widthtype percent --width 100 --height 40 \
  --SetDockType true --SetPartialStrut true >"$out/trayer.log" 2>&1 &
e2e_pids+=("$!")
panel_docked() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 0, 1920, 1040\b'; }
e2e_wait_for 10 panel_docked ||
  e2e_fail "openbox does not leave the panel out of the work area: $(xprop -root _NET_WORKAREA)"
wineserver -k 2>/dev/null
wineserver -w
tw_wine_warm
area=$(w32_probe workarea | tr '\n' ' ')
[ "$area" = "0 0 1920 1040 0 0 1920 1040 " ] ||
  e2e_fail "Wine's work area (SPI_GETWORKAREA, then rcWork) is $area, not 0 0 1920 1040"

# All seven values, as "QUIT" writes them, with the place far off.
for value in l=2000000000 t=2000000000 tancolor=0 tyoucolor=0 byoucolor=0 top=0 realmode=0; do
  wine reg add "$w32_key" /v "${value%=*}" /t REG_DWORD /d "${value#*=}" /f >/dev/null 2>&1 ||
    e2e_fail "could not store $value"
done
w32_start
e2e_screenshot win32_work_area-placed
check "the window stands at $wx,$wy ${ww}x$wh, not at 1821,1021 99x168 above the panel" \
  test "$wx $wy $ww $wh" = "1821 1021 99 168"
# The window reaches below the screen: the menu opens over the picture's top.
w32_menu_y=40
w32_quit
w32_finish "a place far off the screen came back at 1821,1021, above a 40-pixel panel"
