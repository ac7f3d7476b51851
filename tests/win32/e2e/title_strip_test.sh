#!/usr/bin/env bash
# The title strip of the Windows program under Wine: the roll-up mark shrinks
# the window to its strip and back, the left button drags the window by the
# strip, the right button there opens the menu without moving it, and "QUIT"
# stores the new place in the registry.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session title_strip
w32_start

geometry_is() { [ "$(e2e_window_geometry "$win")" = "$*" ]; }
expect_geometry() { # expect_geometry <what> <left top width height>: waits up to 10 s
  local what=$1
  shift
  w32_wait_for 10 geometry_is "$@" ||
    check "$what: the window is at $(e2e_window_geometry "$win"), not $*" false
}
near() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; } # near <got> <want>: within 2 px

expect_geometry "first start" 200 121 99 168
w32_shot bar-before 200 265 99 24

# --- Roll-up mark (11 x 11 at 83,5): 19 high, then 168 again; the top-left stays
xdotool mousemove $((wx + 88)) $((wy + 10)) click 1
expect_geometry "after the roll-up mark" 200 121 99 19
check "the rolled-up window shows the normal strip" w32_wait_for 5 w32_strip_is title.png
e2e_screenshot win32_title_strip-rolled_up
xdotool mousemove $((wx + 88)) $((wy + 10)) click 1
expect_geometry "after the roll-up mark again" 200 121 99 168
bar_back() { w32_shot bar-after 200 265 99 24 && w32_same bar-before bar-after; }
check "the mode bar is shown again after unrolling" w32_wait_for 5 bar_back

# --- Drag by the strip, away from the two marks --------------------------------
w32_place
x0=$wx y0=$wy
xdotool mousemove $((x0 + 40)) $((y0 + 9)) mousedown 1
for step in 1 2 3 4 5 6; do
  sleep 0.1
  xdotool mousemove $((x0 + 40 + 60 * step / 6)) $((y0 + 9 + 40 * step / 6))
done
sleep 0.2
xdotool mouseup 1
moved() { w32_place && near "$wx" $((x0 + 60)) && near "$wy" $((y0 + 40)); }
w32_wait_for 10 moved ||
  check "the drag by (+60,+40) from $x0,$y0 left the window at $(e2e_window_geometry "$win")" false
w32_place
check "the drag changed the window's size to ${ww}x$wh" test "$ww $wh" = "99 168"
check "the dragged window shows the normal strip" w32_wait_for 5 w32_strip_is title.png
e2e_screenshot win32_title_strip-dragged

# --- The right button on the strip opens the menu at the mouse, no move ---------
read -r px py _ <<<"$(e2e_window_geometry "$win")"
if w32_menu_open $((px + 40)) $((py + 9)); then
  check "the menu over the title strip opened at $mx,$my, not at the mouse $((px + 40)),$((py + 9))" \
    test "$mx $my" = "$((px + 40)) $((py + 9))"
  xdotool key Escape
  check "Escape did not close the menu" w32_wait_for 10 w32_menu_closed
else
  check "the right button on the title strip opened no menu" false
fi
check "the right button on the strip moved the window to $(e2e_window_geometry "$win")" \
  geometry_is "$px" "$py" 99 168

# --- "QUIT" stores the place of the moment -----------------------------------
w32_quit
check "the registry does not hold the dragged place l=$px, t=$py (see $out/registry.txt)" \
  w32_reg_holds "l=$px" "t=$py"

w32_finish "roll-up and back, drag by the title strip, menu without a move, place stored"
