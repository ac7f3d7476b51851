#!/usr/bin/env bash
# The main window as a new user meets it, under a real X server with openbox:
# place and size, no frame, no taskbar entry, drag, roll-up, the context menu,
# "Stay on TOP" and "QUIT".
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --wm "$prog" import convert compare
# A first start: no settings folder of ours exists yet.
config="$E2E_OUT/main-window-config"
rm -rf "$config" && mkdir -p "$config"
out="$E2E_OUT/main_window"

failures=0
near() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; } # near <got> <want>: within 2 px
geometry_is() { [ "$(e2e_window_geometry "$win")" = "$*" ]; }
expect_geometry() { # expect_geometry <what> <left top width height>: waits up to 3 s
  local what=$1
  shift
  e2e_wait_for 3 geometry_is "$@" || {
    echo "FAILED: $what: the window is at $(e2e_window_geometry "$win"), not $*" >&2
    failures=$((failures + 1))
  }
}
has_state() { e2e_wm_state "$win" | grep -qx "$1"; }
lacks_state() { ! has_state "$1"; }

XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || {
  e2e_no_window_why "$pid" '^TindleWick$'
  e2e_fail "the main window did not appear"
}
e2e_wait_for 5 e2e_strip_drawn "$win" || check "the window did not paint its title strip" false
e2e_screenshot main_window_start

# --- Place, size, no frame, no taskbar entry --------------------------------
expect_geometry "first start" 200 121 99 168
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //')
check "the window manager drew a frame: extents '$extents', not 0, 0, 0, 0" \
  test "$extents" = "0, 0, 0, 0"
check "the window's class is not tindlewick" \
  sh -c "xprop -id $win WM_CLASS | grep -q '\"tindlewick\"'"
# A window type such as UTILITY is not enough: common taskbars list utility
# windows that are not transient for another; the skip state keeps it out.
check "no _NET_WM_STATE_SKIP_TASKBAR: the window would get a taskbar entry (state: $(
  e2e_wm_state "$win" | tr '\n' ' '))" has_state _NET_WM_STATE_SKIP_TASKBAR

# --- Roll-up mark: 19 high, then 168 again; the top-left stays --------------
xdotool mousemove 288 131 click 1
expect_geometry "after the roll-up mark" 200 121 99 19
e2e_screenshot main_window_rolled_up
xdotool mousemove 288 131 click 1
expect_geometry "after the roll-up mark again" 200 121 99 168

# --- Drag by the title strip, away from the two marks ------------------------
read -r x0 y0 _ <<<"$(e2e_window_geometry "$win")"
xdotool mousemove $((x0 + 40)) $((y0 + 9)) mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((x0 + 40 + 60 * step / 6)) $((y0 + 9 + 40 * step / 6))
  sleep 0.1
done
xdotool mouseup 1
moved() {
  read -r x y _ <<<"$(e2e_window_geometry "$win")"
  near "$x" $((x0 + 60)) && near "$y" $((y0 + 40))
}
e2e_wait_for 3 moved || check "the drag by (+60,+40) from $x0,$y0 left the window at $(
  e2e_window_geometry "$win")" false
read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"

# --- The right button opens the menu at the mouse -----------------------------
# On the title strip: the menu opens and the window does not move.
if popup=$(e2e_open_popup $((wx + 40)) $((wy + 9)) tindlewick); then
  read -r _ mx my _ <<<"$popup"
  check "the menu over the title strip opened at $mx,$my, not at the mouse" \
    sh -c "[ $mx -eq $((wx + 40)) ] && [ $my -eq $((wy + 9)) ]"
  xdotool key Escape
  e2e_wait_for 3 sh -c "! xdotool search --onlyvisible --class tindlewick | grep -qx ${popup%% *}"
else
  check "the right button on the title strip opened no menu" false
fi
check "the right button on the title strip moved the window to $(e2e_window_geometry "$win")" \
  geometry_is "$wx" "$wy" "$ww" "$wh"

# menu_choose <row>: opens the menu over the picture and clicks the row'th
# visible item (0 = first, -1 = last) once it shows highlighted. The visible
# items are "Stay on TOP", the three hand colours, "Own Events" and "QUIT":
# six rows of one height.
menu_choose() {
  local popup id mx my mw mh row=$1 rows=6 shot=${2:-}
  popup=$(e2e_open_popup $((wx + 50)) $((wy + 100)) tindlewick) || return 1
  read -r id mx my mw mh <<<"$popup"
  [ -n "$shot" ] && e2e_screenshot "$shot"
  [ "$row" -lt 0 ] && row=$((rows + row))
  e2e_menu_click "$mx" "$my" "$mw" "$mh" "$row" "$rows" || return 1
  # The menu closes on the click.
  e2e_wait_for 3 sh -c "! xdotool search --onlyvisible --class tindlewick | grep -qx $id"
}

# --- "Stay on TOP" sets the above state, and clears it the second time -------
check "the menu over the picture did not take \"Stay on TOP\"" menu_choose 0 main_window_menu
check "\"Stay on TOP\" did not set _NET_WM_STATE_ABOVE" e2e_wait_for 3 has_state _NET_WM_STATE_ABOVE
check "the window left its place or size after \"Stay on TOP\"" \
  geometry_is "$wx" "$wy" "$ww" "$wh"
check "the menu did not take \"Stay on TOP\" a second time" menu_choose 0 main_window_menu_checked
check "\"Stay on TOP\" a second time did not clear _NET_WM_STATE_ABOVE" \
  e2e_wait_for 3 lacks_state _NET_WM_STATE_ABOVE
e2e_screenshot main_window_ordinary

# --- "QUIT": exit status 0 and a settings file --------------------------------
check "the menu did not take \"QUIT\"" menu_choose -1
if e2e_wait_exit "$pid" 5; then
  check "\"QUIT\" ended the program with status $E2E_STATUS, not 0" test "$E2E_STATUS" = 0
else
  check "the program still runs 5 s after \"QUIT\"" false
  e2e_screenshot main_window_after_quit
fi
check "no settings file $config/brannowelt/VARNE.json after \"QUIT\"" \
  test -s "$config/brannowelt/VARNE.json"

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (screenshots in $E2E_OUT)"
echo "PASS: frameless 99 x 168 at 200,121 without taskbar entry; drag, roll-up, menu," \
  "stay on top and QUIT"
