#!/usr/bin/env bash
# A stored place off every screen, on a real X server with a window manager
# and a 40-pixel dock along the bottom of a 1920x1080 screen: the clock comes
# back with its whole title strip inside the work area the dock leaves, in its
# bottom-right corner, and "QUIT" stores that place, in desktop units. At 1x
# and at 2x (192 DPI), where the work area is 960x520 desktop units.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --wm --screen=1920x1080 "$prog" /usr/bin/python3
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || e2e_skip "python3-xlib is not installed"
config="$E2E_OUT/work-area-config"
file="$config/brannowelt/VARNE.json"
out="$E2E_OUT/work_area"
rm -rf "$config" && mkdir -p "$config/brannowelt"

/usr/bin/python3 "$here/dock.py" 40 >"$out.dock.log" 2>&1 &
e2e_pids+=("$!")
# The window manager has taken the dock's strip off the work area of every
# desktop (x, y, width, height for each).
work_area_is() {
  xprop -root _NET_WORKAREA 2>/dev/null |
    grep -qE '^_NET_WORKAREA\(CARDINAL\) = 0, 0, 1920, 1040(, 0, 0, 1920, 1040)*$'
}
e2e_wait_for 5 work_area_is ||
  e2e_fail "the dock left the work area at $(xprop -root _NET_WORKAREA 2>&1), not 0,0 1920x1040"

failures=0
# at <left> <top>: the window stands there.
at() { read -r wx wy _ <<<"$(e2e_window_geometry "$win")" && [ "$wx $wy" = "$1 $2" ]; }
# The strip's 99x19 layout pixels in the work area's bottom-right corner:
# at 1x 1920 - 99, 1040 - 19; at 2x 960 - 99, 520 - 19 desktop units, which
# are twice that in device pixels.
for row in "96 1821 1021 1821 1021" "192 1722 1002 861 501"; do
  read -r dpi x y l t <<<"$row"
  e2e_x_dpi "$dpi"
  echo '{"l": 2000000000, "t": 2000000000, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0,
    "top": 0, "realmode": 0}' >"$file"
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR_ROUNDING_POLICY \
    XDG_CONFIG_HOME="$config" "$prog" >"$out.$dpi.log" 2>"$out.$dpi.err" &
  pid=$!
  e2e_pids+=("$pid")
  win=$(e2e_wait_window '^TindleWick$' 20) || {
    e2e_no_window_why "$pid" '^TindleWick$'
    e2e_fail "at $dpi DPI the main window did not appear"
  }
  e2e_wait_for 5 at "$x" "$y" ||
    check "at $dpi DPI the window came back at $wx,$wy, not $x,$y" false
  # The menu from the title strip, the one part of the window on the screen.
  e2e_open_popup $((wx + 50)) $((wy + 9)) tindlewick >/dev/null ||
    e2e_fail "at $dpi DPI the right button on the title strip opened no menu"
  xdotool key Up Return
  check "at $dpi DPI \"QUIT\" did not end the program with status 0" e2e_ends_with_zero "$pid" 5
  check "at $dpi DPI \"QUIT\" stored l=$(e2e_stored "$file" l) t=$(e2e_stored "$file" t), not $l,$t" \
    test "$(e2e_stored "$file" l) $(e2e_stored "$file" t)" = "$l $t"
done

[ "$failures" = 0 ] || e2e_fail "$failures checks failed"
echo "PASS: a place off every screen comes back inside the work area above the dock" \
  "(1821,1021 at 1x, 1722,1002 at 2x) and \"QUIT\" stores it (1821,1021 and 861,501)"
