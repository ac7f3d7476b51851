#!/usr/bin/env bash
# A hand colour of the Windows program under Wine: the context menu shows the
# three Japanese hand-colour items as three different texts; "短針色" opens the
# colour chooser (ChooseColor), where the basic red and "OK" turn the hour
# hand red: the shown picture is the model's composite with that colour, as
# it was the model's with black ones before; "QUIT" stores tancolor.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session hand_colour
w32_start

# --- Before: all hands black -------------------------------------------------------
w32_render 60
w32_wait_for 20 w32_shows_expected ||
  check "the shown picture differs from the model's with black hands in $diff_pixels pixels" false
cp "$out/shot.png" "$out/before.png"
mkdir "$out/black" && mv "$out"/*.ppm "$out/black/"

# --- The menu's three hand-colour items, then the hour hand's ---------------------
w32_place
w32_menu_open $((wx + 50)) $((wy + 100)) || e2e_fail "the context menu did not open"
e2e_screenshot win32_hand_colour-menu
for row in 1 2 3; do w32_menu_row_shot "row$row" "$row"; done
# Without a font for their characters all three would show the same boxes.
check "the hand-colour items 秒針色 and 長針色 show the same picture (a missing font?)" \
  w32_not w32_same row1 row2
check "the hand-colour items 長針色 and 短針色 show the same picture (a missing font?)" \
  w32_not w32_same row2 row3
w32_menu_click 3 || e2e_fail "the menu did not close on 短針色"

# --- The colour chooser: the basic red, OK ----------------------------------------
chooser=$(w32_wait_window Color 30) || e2e_fail "the colour chooser did not appear"
read -r cx cy cw ch <<<"$(e2e_window_geometry "$chooser")"
e2e_screenshot win32_hand_colour-chooser
# The basic colours start at 10,30 of the window: red is the second row's first.
xdotool mousemove $((cx + 24)) $((cy + 76)) click 1
# The chooser's own fields as a screen reader reads them (client coordinates),
# laid out in the prefix's dialog font (IPAPGothic through the font link).
read -r _ _ _ _ ccx ccy _ <<<"$(w32_probe window Color)"
rgb() {
  local field
  for field in 217 238 259; do
    w32_text Color $((cx + 503 - ccx)) $((cy + field - ccy))
  done | tr '\n' ' '
}
is_red() {
  last_text=$(rgb)
  [ "$last_text" = "255 0 0 " ]
}
w32_wait_for 10 is_red ||
  check "the chooser's red, green and blue read '$last_text' after the basic red, not 255 0 0" false
xdotool mousemove $((cx + 45)) $((cy + ch - 23)) click 1
check "\"OK\" did not close the colour chooser" w32_wait_for 20 w32_gone Color

# --- After: the model's composite with a red hour hand ---------------------------
w32_render 60 l=200 t=121 tancolor=255 tyoucolor=0 byoucolor=0 top=0 realmode=0
w32_wait_for 20 w32_shows_expected ||
  check "the shown picture differs from the model's with a red hour hand in $diff_pixels pixels" false
# And not the model's with black hands in that second: the colour is seen.
black_too() {
  convert "$out/black/$shown_second.ppm" -fill magenta -draw "rectangle 10,12 88,23" \
    "$out/black.png" && w32_same hyouji black
}
check "the shown picture is also the model's with black hands" w32_not black_too
e2e_screenshot win32_hand_colour-red

w32_quit
check "after \"QUIT\" the registry does not hold tancolor=255, the others 0 (see $out/registry.txt)" \
  w32_reg_holds tancolor=255 tyoucolor=0 byoucolor=0

w32_finish "three distinct hand-colour items; the basic red chosen for the hour hand shows as" \
  "the model's composite; tancolor stored"
