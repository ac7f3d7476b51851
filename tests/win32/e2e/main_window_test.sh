#!/usr/bin/env bash
# The Windows program under Xvfb and Wine, first start: the main window's
# place and size, its picture against the model's, the tray icon, and "QUIT"
# writing the seven values into the registry.
here=$(cd "$(dirname "$0")" && pwd)
export TW_BINARY_DIR="${TW_WIN32_BUILD:?}"
. "$here/../../e2e/lib.sh"
. "$here/../../../scripts/windows_env.sh"
prog="$TW_WIN32_BUILD/tindlewick.exe"
render="$TW_WIN32_BUILD/tw_render_expected.exe"
[ -f "$prog" ] || e2e_fail "missing $prog"
[ -f "$render" ] || e2e_fail "missing $render"
for tool in wine import convert compare xwininfo xdotool; do
  command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
done

e2e_start_xvfb
tw_wine_prefix
# A session started before (the unit tests') has no display: start anew.
wineserver -k 2>/dev/null
wineserver -w
trap 'wineserver -k 2>/dev/null; e2e_cleanup' EXIT
out="$E2E_OUT/win32_main_window"
rm -rf "$out" && mkdir -p "$out"
# A first start: no settings key yet.
wine reg delete 'HKCU\Software\brannowelt' /f >/dev/null 2>&1
tw_wine_warm

wine "$prog" >"$out/program.log" 2>&1 &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 60) || e2e_fail "the main window did not appear"
read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"
[ "$wx $wy $ww $wh" = "200 121 99 168" ] || e2e_fail "window at $wx,$wy ${ww}x$wh, not 200,121 99x168"

# The model's composite for each of the next 60 seconds, drawn with the
# desktop colours Wine gives; the shown picture (hyouji, at 0,19) must be the
# one of the second the screenshot was taken in, or the one before.
wine "$render" "$(winepath -w "$out")" "$(date +%H:%M:%S)" 60 >"$out/render.log" 2>&1 ||
  e2e_fail "render_expected failed: $(cat "$out/render.log")"
# The message line (Edit1, 10,31 79x12 in the window) lies over the picture.
mask=(-fill magenta -draw "rectangle 10,12 88,23")
shows_expected() {
  local now before
  before=$(date -d '-1 second' +%H%M%S)
  import -window root "$out/shot.png" || return 1
  now=$(date +%H%M%S)
  convert "$out/shot.png" -crop "99x125+$wx+$((wy + 19))" +repage "${mask[@]}" "$out/hyouji.png"
  for t in "$before" "$now"; do
    [ -f "$out/$t.ppm" ] || continue
    convert "$out/$t.ppm" "${mask[@]}" "$out/expected.png"
    diff_pixels=$(compare -metric AE "$out/hyouji.png" "$out/expected.png" "$out/diff.png" 2>&1)
    [ "$diff_pixels" = 0 ] && return 0
  done
  return 1
}
e2e_wait_for 20 shows_expected ||
  e2e_fail "the shown picture differs from the model's composite in $diff_pixels pixels (see $out/diff.png)"
e2e_zoom "$out/shot.png" 1 2>/dev/null || true

# The tray: with no tray of the desktop's, Wine's shell docks the icon in a
# window of its own, which appears only once an icon is added.
tray=$(e2e_wait_window '^Wine System Tray$' 10) ||
  e2e_fail "no tray icon: Wine's system tray window did not appear"
read -r _ _ tw th <<<"$(e2e_window_geometry "$tray")"
[ "$tw" -ge 16 ] && [ "$th" -ge 16 ] || e2e_fail "the tray window is ${tw}x$th, too small for an icon"

# "QUIT" from the context menu (right button on the title strip; the last item).
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }
shown_before=$(visible_windows)
menu_window() { comm -13 <(echo "$shown_before") <(visible_windows) | head -n 1; }
menu_open() { [ -n "$(menu_window)" ]; }
xdotool mousemove $((wx + 40)) $((wy + 9)) click 3
e2e_wait_for 10 menu_open || e2e_fail "the context menu did not open"
# Its six items are drawn with the desktop's menu font: the three hand
# colours (秒針色, 長針色, 短針色) must show as three different captions, not
# as the same row of empty boxes a font without Japanese gives.
read -r mx my mw mh <<<"$(e2e_window_geometry "$(menu_window)")"
item=$(((mh - 4) / 6))
top=$(((mh - 6 * item) / 2))
import -window root "$out/menu.png"
for i in 1 2 3; do
  convert "$out/menu.png" -crop "${mw}x$item+$mx+$((my + top + i * item))" +repage "$out/item$i.png"
done
differ() { [ "$(compare -metric AE "$out/item$1.png" "$out/item$2.png" null: 2>&1)" != 0 ]; }
differ 1 2 && differ 2 3 && differ 1 3 ||
  e2e_fail "the hand-colour menu items look alike: no Japanese in the menu font (see $out/menu.png)"
xdotool key Up Return
e2e_wait_exit "$pid" 30 || e2e_fail "the program did not end after QUIT"
wineserver -w
wine reg query 'HKCU\Software\brannowelt\VARNE' 2>&1 | tr -d '\r' >"$out/registry.txt"
values=$(grep -c 'REG_DWORD' "$out/registry.txt")
[ "$values" = 7 ] || e2e_fail "QUIT wrote $values integer values, not 7: $(cat "$out/registry.txt")"
for pair in 'l 0xc8' 't 0x79' 'tancolor 0x0' 'tyoucolor 0x0' 'byoucolor 0x0' 'top 0x0' 'realmode 0x0'; do
  set -- $pair
  grep -Eq "^ +$1 +REG_DWORD +$2$" "$out/registry.txt" ||
    e2e_fail "the registry does not hold $1 = $2: $(cat "$out/registry.txt")"
done
echo "PASSED"
