#!/usr/bin/env bash
# The tray icon on a panel that shows only the menus it is handed (a
# StatusNotifierWatcher and host of the test's own, tray_panel.py): the icon
# hands it the window menu's items in order, the hidden "Real Mode" hidden, the
# options as toggles; "Stay on TOP" picked there checks it there and in the
# window's own menu and keeps the window above; a left click there opens
# nothing; "QUIT" picked there ends the program with status 0 and the settings
# written.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --own-bus --wm "$prog" import convert
/usr/bin/python3 -c 'import dbus.mainloop.glib, gi' 2>/dev/null ||
  e2e_skip "python3-dbus or python3-gi is not installed"
out="$E2E_OUT/tray_panel"
config="$E2E_OUT/tray_panel-config"
rm -rf "$config" "$out"-* && mkdir -p "$config"
failures=0
panel() { /usr/bin/python3 "$here/tray_panel.py" "$@" 2>>"$out-client.err"; }

# The panel first (tray_xfce_test.sh and tray_lxqt_test.sh try the other orders on real panels).
/usr/bin/python3 "$here/tray_panel.py" serve "$out-panel.log" 2>"$out-panel.err" &
e2e_pids+=($!)
e2e_wait_for 10 grep -qsx ready "$out-panel.log" || e2e_fail "the test's panel did not start"

XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$') || e2e_fail "the main window did not appear"
# The icon registered with a menu of its own (Qt names /NO_DBUSMENU for none).
menu_exported() {
  local menu
  menu=$(panel item | cut -d' ' -f3)
  [ -n "$menu" ] && [ "$menu" != /NO_DBUSMENU ]
}
e2e_wait_for 10 menu_exported ||
  e2e_fail "the icon did not register with a menu (watcher: $(tr '\n' ' ' <"$out-panel.log"); item: $(panel item))"

# label|visible|toggle-type|toggle-state of each item, as the panel lists them.
layout() { panel layout | cut -d'|' -f2-; }
rows() { printf '%s\n' "Stay on TOP|True|checkmark|$1" "秒針色|True||-1" "長針色|True||-1" \
  "短針色|True||-1" "Own Events|True||-1" "Real Mode|False|checkmark|0" "QUIT|True||-1"; }
lists() { [ "$(layout)" = "$(rows "$1")" ]; }
# comes_to_list <toggle-state of "Stay on TOP">: waits for the panel's list; says what it is else.
comes_to_list() {
  e2e_wait_for 5 lists "$1" && return 0
  echo "  the panel lists:" >&2
  layout | sed 's/^/    /' >&2
  return 1
}
check "the panel's menu is not the window menu's items" comes_to_list 0

# --- A left click on the panel's icon: the model has no menu for it -----------
ours() { xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort; }
before=$(ours)
panel activate || check "the icon took no left click" false
check "a left click on the panel's icon opened a window" \
  e2e_never 1 e2e_new_window "$before" tindlewick
check "the program ended on a left click on the panel's icon" kill -0 "$pid"

# --- "Stay on TOP" picked in the panel ----------------------------------------
# The window's own menu has a column for check marks left of its texts (the
# left 24 pixels of a row): "Stay on TOP", its first row of six, is checked
# when more than a few pixels there differ from the menu's background.
row_checked() {
  local shot="$E2E_OUT/tray_panel_window_menu.png" rh=$(($4 / 6)) bg marks
  import -window root -crop "${3}x$4+$1+$2" +repage "$shot" 2>/dev/null || return 1
  bg=$(convert "$shot" -format %c histogram:info:- | sort -rn | head -n 1 |
    grep -o '#[0-9A-Fa-f]\{6\}')
  marks=$(convert "$shot" -crop "20x$((rh - 6))+4+3" +repage -fill black +opaque "$bg" \
    -fill white -opaque "$bg" -format '%[fx:round(w*h*(1-mean))]' info:)
  [ "${marks:-0}" -gt 10 ]
}
# window_menu_shows checked|clear: opens the window's menu on the picture,
# waits for that look of its first row, and closes the menu again.
window_menu_shows() {
  local x y popup mx my mw mh ok=0
  read -r x y _ <<<"$(e2e_window_geometry "$win")"
  popup=$(e2e_open_popup $((x + 50)) $((y + 100)) tindlewick) || {
    echo "  the window's menu did not open" >&2
    return 1
  }
  read -r _ mx my mw mh <<<"$popup"
  if [ "$1" = checked ]; then
    e2e_wait_for 3 row_checked "$mx" "$my" "$mw" "$mh" || ok=1
  else
    e2e_wait_for 3 menu_drawn "$mx" "$my" "$mw" "$mh" && ! row_checked "$mx" "$my" "$mw" "$mh" || ok=1
  fi
  xdotool key Escape
  e2e_wait_for 3 e2e_not e2e_new_window "$before" tindlewick || {
    echo "  the window's menu did not close on Escape" >&2
    ok=1
  }
  return $ok
}
# The menu shows its texts: its first row holds more than its background.
menu_drawn() {
  local shot="$E2E_OUT/tray_panel_window_menu.png"
  import -window root -crop "${3}x$(($4 / 6))+$1+$2" +repage "$shot" 2>/dev/null &&
    [ "$(convert "$shot" -format '%k' info:)" -gt 2 ]
}
check "the window's menu shows \"Stay on TOP\" checked before any pick" window_menu_shows clear
told() { grep -qE '^signal (ItemsPropertiesUpdated|LayoutUpdated)$' "$out-panel.log"; }
above() { e2e_wm_state "$win" | grep -qx _NET_WM_STATE_ABOVE; }
panel click "Stay on TOP" || check "the panel's menu took no pick of \"Stay on TOP\"" false
check "\"Stay on TOP\" picked in the panel did not keep the window above" e2e_wait_for 5 above
check "the panel's menu does not show \"Stay on TOP\" checked" comes_to_list 1
check "the panel was not told of the new check mark" e2e_wait_for 5 told
check "the window's menu does not show \"Stay on TOP\" checked" window_menu_shows checked

# --- "QUIT" picked in the panel ------------------------------------------------
panel click QUIT || check "the panel's menu took no pick of \"QUIT\"" false
check "\"QUIT\" picked in the panel did not end the program with status 0" \
  e2e_ends_with_zero "$pid" 5
stored="$config/brannowelt/VARNE.json"
check "\"QUIT\" picked in the panel stored no settings" grep -q '"tancolor"' "$stored"
check "the stored stay-on-top option is '$(e2e_stored "$stored" top)', not 1" \
  test "$(e2e_stored "$stored" top)" = 1
check "the program reported something: $(head -c 300 "$out.err")" \
  test -z "$(grep -v '^QStandardPaths' "$out.err")"

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (logs and screenshots in $E2E_OUT)"
echo "PASS: the panel listed the menu's items and toggles; \"Stay on TOP\" picked there" \
  "showed checked there and in the window's menu; a left click opened nothing;" \
  "\"QUIT\" picked there ended with 0 and stored the settings"
