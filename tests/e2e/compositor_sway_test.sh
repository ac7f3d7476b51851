#!/usr/bin/env bash
# The clock in a sway session, headless, with XWayland. sway has no keep-above
# for X11 windows and centres a new floating window, so without rules the
# clock floats in the middle; with the README's window rules it floats where
# it was, on every workspace, above the tiled windows.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
. "$here/compositor_lib.sh"
cl_begin sway
e2e_begin "$prog" sway swaymsg grim dbus-daemon xprop xdotool xwininfo xmessage python3 convert
cl_start_sway
failures=0
echo "NOTE: sway keeps no X11 window above others; checked instead: the clock floats, and floating windows stay above tiled ones"

# sway_clock <field>: the clock's main window in sway's tree, as
# "<workspace> <floating|tiled> <sticky> <x> <y>"; fails while sway has none.
sway_clock() {
  swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node, workspace, floating):
    if node.get("type") == "workspace":
        workspace = node["name"]
    props = node.get("window_properties") or {}
    if props.get("class") == "TindleWick" and props.get("title") == "TindleWick":
        r = node["rect"]
        print(workspace, "floating" if floating else "tiled", str(node["sticky"]).lower(), r["x"], r["y"])
        sys.exit(0)
    for child in node.get("nodes", []):
        walk(child, workspace, floating)
    for child in node.get("floating_nodes", []):
        walk(child, workspace, True)
walk(json.load(sys.stdin), None, False)
sys.exit(1)'
}
sway_clock_matches() { sway_clock | grep -q -- "$1"; }
# sway_shows_clock: what sway draws (grim) shows the clock's title strip at
# the clock's place, so no other window covers it.
sway_shows_clock() {
  local x y shot="$cl_dir/screen.png"
  read -r x y _ <<<"$(e2e_window_geometry "$cl_win")"
  grim "$shot" 2>/dev/null &&
    [ "$(convert "$shot" -crop "99x19+$x+$y" +repage png:- |
      compare -metric AE - "${TW_SOURCE_DIR:?}/src/resources/title.png" null: 2>&1)" = 0 ]
}
# tiled_other_focused: a plain X11 window opened after the clock, tiled over
# the whole workspace, has the focus.
tiled_other_focused() {
  xmessage "another window" >/dev/null 2>&1 &
  cl_other_pid=$!
  e2e_pids+=("$cl_other_pid")
  cl_other=$(e2e_wait_window '^xmessage$') && e2e_wait_for 5 e2e_active "$cl_other"
}
# stored_place: the place the stored settings hold, as "left top".
stored_place() {
  echo "$(e2e_stored "$XDG_CONFIG_HOME/brannowelt/VARNE.json" l) $(e2e_stored "$XDG_CONFIG_HOME/brannowelt/VARNE.json" t)"
}

# --- No rules: sway's own placement -----------------------------------------
cl_start_clock
check "runs on X11 through XWayland (loaded: $(cl_platform))" test "$(cl_platform)" = "libqxcb.so "
check "floats (sway: $(sway_clock))" e2e_wait_for 5 sway_clock_matches ' floating '
read -r _ _ _ sx sy <<<"$(sway_clock)"
echo "NOTE: sway puts the clock at $sx,$sy (the stored place is 300,200): it centres new floating windows"
echo "NOTE: sway has no keep-above and no taskbar state for X11 windows (state: $(e2e_wm_state "$cl_win" | tr '\n' ' ')); checked instead: floating stays above tiled"
check "the clock floats above a tiled window activated after it" tiled_other_focused
check "sway draws the clock over that window" e2e_wait_for 5 sway_shows_clock
cl_close_other
if dialog=$(cl_alarm_dialog); then
  echo "NOTE: the alarm dialog is at $(echo "$dialog" | cut -d' ' -f1,2): sway centres it; the clock asks for $((sx - 70)),$((sy - 30))"
  check "Disable closes the alarm dialog" cl_close_dialog
else
  check "the bell button opens the alarm dialog" false
fi
check "the context menu opens at the pointer" cl_menu_at_pointer
check "QUIT ends with status 0 and stores where sway put it" cl_quit_stores "$sx" "$sy"

# --- The README's rules for sway -------------------------------------------
rules=$(sed -n 's/^ *\(for_window \[class="TindleWick".*\)/\1/p' "${TW_SOURCE_DIR:?}/README.md")
check "the README gives sway rules" test -n "$rules"
# As a user would: into sway's config, then reload.
echo "$rules" >>"$cl_dir/sway.config"
swaymsg reload >"$cl_dir/reload.log" 2>&1 || check "sway takes the rules ($(cat "$cl_dir/reload.log"))" false
cl_start_clock
check "with the rules: floats, sticky, at the stored place 300,200 (sway: $(sway_clock))" \
  e2e_wait_for 5 sway_clock_matches ' floating true 300 200$'
check "with the rules: the clock floats above a tiled window activated after it" tiled_other_focused
check "with the rules: sway draws the clock over that window" e2e_wait_for 5 sway_shows_clock
# XTEST clicks go to X's own stacking, where a window on a hidden workspace
# may still lie over the clock.
cl_close_other
swaymsg workspace 2 >/dev/null
check "with the rules: it comes along to another workspace (sway: $(sway_clock))" \
  e2e_wait_for 5 sway_clock_matches '^2 floating true 300 200$'
# A real pointer on the clock focuses it (sway's focus follows the mouse);
# XTEST's goes around sway, and Qt's menu on XWayland opens only in a focused
# window, so sway is told instead.
swaymsg '[class="TindleWick" title="^TindleWick$"] focus' >/dev/null
check "with the rules: QUIT ends with status 0 and stores 300,200" cl_quit_stores 300 200
check "nothing on stderr (said: $(tr '\n' ' ' <"$cl_dir/clock.err"))" test ! -s "$cl_dir/clock.err"
[ "$failures" = 0 ] || e2e_fail "$failures checks failed on sway (logs in $cl_dir)"
echo "PASS: on sway through XWayland ($DISPLAY)"
