#!/usr/bin/env bash
# The tray icon under a real X server with trayer as the notification area:
# the icon docks with its tip, a right click on it opens the window's menu
# (and only that one: the icon's context menu is for panels),
# "QUIT" there ends the program with the settings written, and an icon whose
# tray starts later (or starts again, even under the open menu) still docks.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --wm "$prog" trayer import convert
# The XEmbed tray is what we test: no desktop bus, so Qt looks for no watcher.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$E2E_OUT/tray-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out="$E2E_OUT/tray"
failures=0

trayer_pid=""
# A 120 x 24 panel in the bottom right corner of the 1024 x 768 screen.
start_trayer() {
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
    --SetDockType true --expand false --transparent false >>"$out-trayer.log" 2>&1 &
  trayer_pid=$!
  e2e_pids+=("$trayer_pid")
  e2e_wait_for 10 panel_id >/dev/null || e2e_fail "trayer did not show its panel"
}
stop_trayer() {
  kill "$trayer_pid" 2>/dev/null
  wait "$trayer_pid" 2>/dev/null
}
panel_id() { xdotool search --onlyvisible --classname '^panel$' 2>/dev/null | head -n 1; }
# docked_icon: prints "left top width height" of our icon inside the panel.
docked_icon() {
  local panel id
  panel=$(panel_id)
  [ -n "$panel" ] || return 1
  id=$(xwininfo -tree -id "$panel" 2>/dev/null | awk '/"TindleWick": \("tindlewick"/ {print $1; exit}')
  [ -n "$id" ] || return 1
  e2e_window_geometry "$id"
}
is_docked() { docked_icon >/dev/null; }
running() { kill -0 "$1" 2>/dev/null; }

# --- Docking, with the tray already there ------------------------------------
config="$E2E_OUT/tray-config"
rm -rf "$config" && mkdir -p "$config"
start_trayer
XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$') || e2e_fail "the main window did not appear"
e2e_wait_for 10 is_docked || e2e_fail "the icon did not dock in trayer"
read -r ix iy iw ih <<<"$(docked_icon)"
# The icon's pixels: more than the panel's one grey, once it has painted.
colours=0
icon_painted() {
  e2e_screenshot tray_docked &&
    convert "$E2E_OUT/tray_docked.png" -crop "${iw}x${ih}+${ix}+${iy}" +repage \
      "$E2E_OUT/tray_icon.png" &&
    colours=$(convert "$E2E_OUT/tray_icon.png" -format '%k' info:) && [ "$colours" -gt 4 ]
}
e2e_wait_for 5 icon_painted
check "the docked icon shows $colours colour(s), not a picture" test "$colours" -gt 4
e2e_zoom "$E2E_OUT/tray_icon.png" 8

# --- The tip: hovering the icon shows a tooltip window --------------------------
ours() { xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort; }
before=$(ours)
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
if tip=$(e2e_wait_for 5 e2e_new_window "$before" tindlewick); then
  # A picture of the tip once it shows its text: more than one colour.
  tip_painted() {
    local x y w h
    read -r x y w h <<<"$(e2e_window_geometry "$tip")"
    e2e_screenshot tray_tip &&
      [ "$(convert "$E2E_OUT/tray_tip.png" -crop "${w}x$h+$x+$y" +repage -format '%k' \
        info:)" -gt 1 ]
  }
  check "the tip shows no text" e2e_wait_for 5 tip_painted
  # Away from the icon the tip goes, and no window of it is left to be
  # mistaken for the menu.
  xdotool mousemove 10 10
  check "the tip stayed after the pointer left the icon" \
    e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --class tindlewick | grep -qx $tip"
else
  check "hovering the tray icon showed no tip" false
fi

# quit_from_tray <pid> <settings folder> <screenshot>: a right click on the
# docked icon must open the menu at the pointer; "QUIT" there must end the
# program with status 0 and the settings written.
quit_from_tray() {
  local pid=$1 config=$2 shot=$3 ix iy iw ih cx cy before popup mx my mw mh
  read -r ix iy iw ih <<<"$(docked_icon)"
  cx=$((ix + iw / 2)) cy=$((iy + ih / 2))
  before=$(ours)
  popup=$(e2e_open_popup "$cx" "$cy" tindlewick) || {
    check "a right click on the tray icon opened no menu ($shot)" false
    return
  }
  read -r _ mx my mw mh <<<"$popup"
  # The model's menu alone: Qt must not pop up the icon's context menu (the
  # one it hands panels) beside it.
  more_windows() { [ "$(comm -13 <(echo "$before") <(ours) | wc -l)" -gt 1 ]; }
  check "a right click on the tray icon opened two menus ($shot)" e2e_never 1 more_windows
  e2e_screenshot "$shot"
  # Qt keeps a menu on the screen: near the bottom right corner it opens
  # above and to the left of the pointer, touching it.
  check "the tray menu at $mx,$my ${mw}x$mh does not touch the pointer at $cx,$cy" \
    test $((mx - 2)) -le "$cx" -a $((mx + mw + 2)) -ge "$cx" -a \
    $((my - 2)) -le "$cy" -a $((my + mh + 2)) -ge "$cy"
  # Six visible rows: "Stay on TOP", the three hand colours, "Own Events", "QUIT".
  e2e_menu_click "$mx" "$my" "$mw" "$mh" 5 6 ||
    check "the tray menu did not take \"QUIT\" ($shot)" false
  if e2e_wait_exit "$pid" 5; then
    check "\"QUIT\" in the tray menu ended the program with status $E2E_STATUS, not 0" \
      test "$E2E_STATUS" = 0
  else
    e2e_screenshot "${shot}_after_quit"
    check "the program still runs 5 s after \"QUIT\" in the tray menu" false
  fi
  check "no settings written by \"QUIT\" in the tray menu" \
    grep -q '"tancolor"' "$config/brannowelt/VARNE.json"
}

# --- Right click: the menu at the pointer; "QUIT" ends the program -----------
quit_from_tray "$pid" "$config" tray_menu
check "the program reported something: $(head -c 300 "$out.err")" \
  test -z "$(grep -v '^QStandardPaths' "$out.err")"
stop_trayer
e2e_wait_for 5 sh -c "[ -z \"\$(xdotool search --classname '^panel\$' 2>/dev/null)\" ]"

# --- A tray that starts after the program, then starts again ---------------
config="$E2E_OUT/tray-late-config"
rm -rf "$config" && mkdir -p "$config"
XDG_CONFIG_HOME="$config" "$prog" >"$out-late.log" 2>"$out-late.err" &
pid=$!
e2e_pids+=("$pid")
e2e_wait_window '^TindleWick$' >/dev/null || e2e_fail "the main window did not appear (late tray)"
# Nothing may come on stderr for a while.
reported() { [ -n "$(grep -v '^QStandardPaths' "$out-late.err")" ]; }
e2e_never 1 reported ||
  check "with no tray the program reported something: $(head -c 300 "$out-late.err")" false
start_trayer
check "the icon did not dock in a tray started after the program" e2e_wait_for 10 is_docked
e2e_screenshot tray_late
stop_trayer
start_trayer
check "the icon did not dock again when the tray restarted" e2e_wait_for 10 is_docked
e2e_screenshot tray_restarted
check "the program ended when its tray went away" running "$pid"

# --- The tray restarts while the tray menu is open ---------------------------
read -r ix iy iw ih <<<"$(docked_icon)"
windows_before=$(ours | wc -l)
if e2e_open_popup $((ix + iw / 2)) $((iy + ih / 2)) tindlewick >/dev/null; then
  stop_trayer
  start_trayer
  check "the icon did not dock again after a restart under the open menu" e2e_wait_for 10 is_docked
  xdotool key Escape
  menu_closed() { [ "$(ours | wc -l)" -le "$windows_before" ]; }
  check "the menu did not close on Escape" e2e_wait_for 3 menu_closed
  check "the program ended when its tray restarted under the open menu" running "$pid"
else
  check "a right click on the tray icon opened no menu (before the restart)" false
fi
quit_from_tray "$pid" "$config" tray_late_menu
check "the program reported something: $(head -c 300 "$out-late.err")" \
  test -z "$(grep -v '^QStandardPaths' "$out-late.err")"

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (screenshots in $E2E_OUT)"
echo "PASS: docked in trayer; right click opened the menu and QUIT ended with 0 and settings;" \
  "docked in a tray started later and again after it restarted, also under the open menu"
