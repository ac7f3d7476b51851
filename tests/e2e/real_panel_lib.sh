# The tray icon on a real panel: shared steps of tray_xfce_test.sh and
# tray_lxqt_test.sh. Source it after lib.sh and polling.sh, and call
# panel_session before e2e_begin. The script sets panel_cmd (the panel's
# command line), panel_app (the accessible names of its processes,
# comma-separated) and panel_config (a function
# that writes the panel's configuration below XDG_CONFIG_HOME).

# panel_session <name>: fresh HOME and XDG folders for the panel, the clock and
# the services D-Bus starts for them, and a token in their environment by which
# the test finds those services at its end (they outlive dbus-run-session).
panel_session() {
  local base="$E2E_OUT/$1"
  if [ -z "${E2E_OWN_SESSION_BUS:-}" ]; then
    rm -rf "$base" && mkdir -p "$base"/{home,config,data,cache}
    export HOME="$base/home" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data"
    export XDG_CACHE_HOME="$base/cache" TW_E2E_TOKEN="$1-$$"
  fi
  out="$base/out"
  mkdir -p "$out"
  trap panel_session_end EXIT
}

# Ends what the test started, then every process that carries the token,
# but not this script and those it runs under.
panel_session_end() {
  local mine=" $$ " pid p
  e2e_cleanup
  p=$$
  while [ "$p" -gt 1 ]; do
    p=$(awk '{print $4}' "/proc/$p/stat" 2>/dev/null) || break
    mine+="$p "
  done
  for pid in $(grep -lsz "^TW_E2E_TOKEN=$TW_E2E_TOKEN\$" /proc/[0-9]*/environ | cut -d/ -f3); do
    [[ $mine == *" $pid "* ]] || [ "$pid" = "$BASHPID" ] || kill "$pid" 2>/dev/null
  done
}

# The accessibility bus, launched at once on this display: one that D-Bus
# starts on demand (without the display) tells the screen reader nothing of
# lxqt-panel's menus.
start_accessibility() {
  local launcher
  for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$launcher" ] && break
  done
  [ -x "$launcher" ] || e2e_skip "at-spi2-core is not installed"
  "$launcher" --launch-immediately >"$out/atspi.log" 2>&1 &
  e2e_pids+=($!)
  e2e_wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1 || e2e_fail "the accessibility bus did not start"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

strip_h=32
# strip <file>: the panel's strip along the top of the screen.
strip() { import -window root -crop "$(e2e_screen_width)x$strip_h+0+0" +repage "$1" 2>/dev/null; }
e2e_screen_width() { local s=${e2e_screen:-1024x768}; echo "${s%x*}"; }

# The box (W H X Y) in which a strip differs from the strip without the clock.
icon_box() {
  strip "$out/strip.png" || return 1
  convert "$out/strip.png" "$out/strip-without-clock.png" -compose difference -composite \
    -colorspace gray -threshold 4% -format '%@' info: 2>/dev/null | tr 'x+' '  '
}
# One icon is drawn: the strip differs in one box of an icon's size (two icons side by side would be twice as wide).
icon_drawn() {
  local w h
  read -r w h _ <<<"$(icon_box)"
  [ "${w:-0}" -ge 12 ] && [ "$w" -le 34 ] && [ "${h:-0}" -ge 12 ] && [ "$h" -le 34 ]
}

host_registered() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

start_panel() {
  "${panel_cmd[@]}" >>"$out/panel.log" 2>&1 &
  panel_pid=$!
  e2e_pids+=("$panel_pid")
  e2e_wait_for 20 host_registered || {
    echo "  the panel's watcher did not come up with a host" >&2
    return 1
  }
  # Its window is up and drawn: two strips in a row alike.
  e2e_wait_for 10 panel_mapped && e2e_wait_for 10 strip_steady
}
panel_mapped() { [ -n "$(xdotool search --onlyvisible --pid "$panel_pid" 2>/dev/null)" ]; }
strip_steady() {
  strip "$out/strip-a.png" && strip "$out/strip-b.png" &&
    [ "$(compare -metric AE "$out/strip-a.png" "$out/strip-b.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}
stop_panel() {
  kill "$panel_pid" 2>/dev/null
  e2e_wait_for 10 e2e_not kill -0 "$panel_pid" 2>/dev/null
  wait "$panel_pid" 2>/dev/null
  # The watcher's name goes with it.
  e2e_wait_for 10 e2e_not host_registered
}

start_clock() {
  stored="$XDG_CONFIG_HOME/brannowelt/VARNE.json"
  rm -f "$stored"
  "$prog" >>"$out/clock.log" 2>>"$out/clock.err" &
  clock_pid=$!
  e2e_pids+=("$clock_pid")
  clock_win=$(e2e_wait_window '^TindleWick$')
}

# The shown menu's rows, name|checked, as the watcher heard them. (Whether an
# item is checkable is left out: lxqt-panel's Qt 5 does not tell it.)
menu_rows() {
  [ -s "$out/menu.txt" ] && tail -n 1 "$out/menu.txt" | grep -qx end &&
    cut -d'|' -f1,3 "$out/menu.txt" | grep -v '^end$'
}
expected_rows() {
  printf '%s\n' "Stay on TOP|$1" "秒針色|-" "長針色|-" "短針色|-" "Own Events|-" "QUIT|-"
}
menu_heard() { grep -qsx end "$out/menu.txt"; }
focus_next_item() {
  xdotool key Down
  e2e_wait_for 1 menu_heard
}
# The screen below the panel differs from how it was before the click.
menu_open() {
  import -window root "$out/now.png" 2>/dev/null &&
    [ "$(compare -metric AE "$out/now.png" "$1" null: 2>&1 | cut -d' ' -f1)" -gt 200 ]
}
# open_menu <shot name> <"Stay on TOP" checked: yes|->: a right-click on the
# icon opens the clock's menu, with that check mark.
open_menu() {
  local ok=0
  # The pointer away from the panel: a panel draws the icon under it raised.
  xdotool mousemove 600 500
  import -window root "$out/$1-before-right-click.png"
  rm -f "$out/menu.txt"
  xdotool mousemove "$icon_x" "$icon_y" click 3
  e2e_wait_for 5 menu_open "$out/$1-before-right-click.png" || {
    echo "FAILED: $1: nothing opened on a right-click on the icon" >&2
    return 1
  }
  # An item of the menu gets the focus from the keyboard; the watcher then
  # hears of the whole menu. lxqt-panel may build the menu's items anew just
  # after it opened it, and an item focused before that is gone when the
  # watcher asks for it (its log says "No such object path"): the next key
  # focuses a live one.
  e2e_wait_for 8 focus_next_item || ok=1
  import -window root "$out/$1-after-right-click.png"
  [ "$ok" = 0 ] && [ "$(menu_rows)" = "$(expected_rows "$2")" ] || {
    echo "FAILED: $1: the right-click menu is not the clock's; it lists:" >&2
    cat "$out/menu.txt" >&2
    echo "  (applications a screen reader knows: $(/usr/bin/python3 "$here/panel_menu.py" apps 2>&1 | tr '\n' ' '))" >&2
    return 1
  }
}
# pick <label>: a click on that item of the shown menu.
pick() {
  local qx qy qw qh
  IFS=, read -r qx qy qw qh <<<"$(grep "^$1|" "$out/menu.txt" | cut -d'|' -f4)"
  xdotool mousemove $((qx + qw / 2)) $((qy + qh / 2)) click 1
}
above() { xprop -id "$clock_win" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }

# scenario <name>: with the clock's icon on the panel: one icon drawn, a
# right-click on it shows the clock's menu, and QUIT there stores and ends
# the clock with 0. With "toggle", a left click on the icon first opens
# nothing, and "Stay on TOP" is picked in the menu before QUIT: it keeps the
# clock above and shows checked the next time.
scenario() {
  local name=$1 w h x y top=0
  xdotool mousemove 600 500
  e2e_wait_for 15 icon_drawn || {
    echo "FAILED: $name: no single icon drawn on the panel (box: $(icon_box))" >&2
    cp "$out/strip.png" "$out/$name-strip.png"
    return 1
  }
  read -r w h x y <<<"$(icon_box)"
  echo "  $name: the icon is drawn in ${w}x$h at $x,$y"
  cp "$out/strip.png" "$out/$name-strip.png"
  icon_x=$((x + w / 2)) icon_y=$((y + h / 2))
  if [ "${2:-}" = toggle ]; then
    # A left click does what it does on any tray: the clock has nothing for it.
    local before
    before=$(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort)
    xdotool mousemove "$icon_x" "$icon_y" click 1
    e2e_never 1 e2e_new_window "$before" tindlewick && kill -0 "$clock_pid" || {
      echo "FAILED: $name: a left click on the icon opened a window or ended the clock" >&2
      return 1
    }
  fi
  open_menu "$name" - || return 1
  if [ "${2:-}" = toggle ]; then
    pick "Stay on TOP"
    e2e_wait_for 5 above || {
      echo "FAILED: $name: \"Stay on TOP\" picked in the panel's menu did not keep the clock above" >&2
      return 1
    }
    open_menu "$name-toggled" yes || return 1
    top=1
  fi
  pick QUIT
  e2e_ends_with_zero "$clock_pid" 10 || {
    echo "FAILED: $name: QUIT in the panel's menu did not end the clock with 0" >&2
    return 1
  }
  grep -q '"tancolor"' "$stored" && [ "$(e2e_stored "$stored" top)" = "$top" ] || {
    echo "FAILED: $name: QUIT in the panel's menu stored no settings, or not top=$top" >&2
    return 1
  }
  echo "  $name: the menu listed the clock's items; QUIT there stored and ended with 0"
}

# The item's properties as a panel reads them: each answers, with these values.
properties_answer() {
  local props
  props=$(/usr/bin/python3 "$here/panel_menu.py" item 2>&1)
  echo "$props" >"$out/item-properties.txt"
  local want
  want=$(printf '%s\n' Category=ApplicationStatus Id=TindleWick Title=TindleWick Status=Active \
    WindowId=0 IconThemePath= Menu=/MenuBar ItemIsMenu=false IconName= \
    IconPixmap=16x16:1024,22x22:1936,24x24:2304,32x32:4096,48x48:9216 OverlayIconName= \
    OverlayIconPixmap= AttentionIconName= AttentionIconPixmap= AttentionMovieName= \
    ToolTip=Tindlewick)
  [ "$props" = "$want" ] || {
    echo "  the item's properties:" >&2
    diff <(echo "$want") <(echo "$props") | sed 's/^/    /' >&2
    return 1
  }
}

# installed_icon_named <XDG_DATA_DIRS> <IconThemePath>: the clock installed
# into a prefix, started with those data folders, hands the panel its
# installed icon's name, and that folder to find it in.
installed_icon_named() {
  local prefix="$out/prefix" pid ok=0
  [ -x "$prefix/bin/tindlewick" ] ||
    cmake --install "$TW_BINARY_DIR" --prefix "$prefix" >"$out/install.log" 2>&1 || return 1
  XDG_DATA_DIRS=$1 "$prefix/bin/tindlewick" >>"$out/clock.log" 2>>"$out/clock.err" &
  pid=$!
  e2e_pids+=("$pid")
  e2e_wait_for 10 item_says "IconName=org.brannowelt.TindleWick" "IconThemePath=$2" || {
    echo "  the installed clock's item:" >&2
    sed 's/^/    /' "$out/item-properties.txt" >&2
    ok=1
  }
  kill "$pid"
  wait "$pid"
  return $ok
}
item_says() {
  /usr/bin/python3 "$here/panel_menu.py" item >"$out/item-properties.txt" 2>&1 &&
    grep -qx "$1" "$out/item-properties.txt" && grep -qx "$2" "$out/item-properties.txt"
}

# A failed order leaves no clock behind for the next one.
give_up() {
  failures=$((failures + 1))
  kill "$clock_pid" 2>/dev/null
  wait "$clock_pid" 2>/dev/null
}

# The three orders, each ending with QUIT from the panel's menu.
run_panel_orders() {
  local failures=0
  # The listener before any panel: a panel learns of the listeners as it
  # starts, and one that registers meanwhile may go unheard by it.
  /usr/bin/python3 "$here/panel_menu.py" watch "$panel_app" "$out/menu.txt" \
    >"$out/watch.log" 2>&1 &
  e2e_pids+=($!)
  e2e_wait_line "$out/watch.log" ready 1 10 || e2e_fail "the menu watcher did not start"
  panel_config
  start_panel || e2e_fail "the panel did not start"
  # The strip without the clock, to find the icon against.
  strip "$out/strip-without-clock.png"
  cp "$out/strip-without-clock.png" "$out/strip.png"

  echo "panel first, then the clock"
  start_clock || e2e_fail "the clock's window did not appear"
  check "the item's properties do not answer as they should" properties_answer
  scenario panel-first toggle || give_up
  check "installed with its icon among the data folders: not named, or a folder given" \
    installed_icon_named "$out/prefix/share:/usr/share" ""
  check "installed to a prefix of its own: its icon not named with its folder" \
    installed_icon_named /usr/share "$out/prefix/share/icons"

  stop_panel || e2e_fail "the panel did not end"

  echo "the clock first, then the panel"
  start_clock || e2e_fail "the clock's window did not appear"
  start_panel || e2e_fail "the panel did not start"
  scenario clock-first || give_up

  echo "the panel restarted under the running clock"
  start_clock || e2e_fail "the clock's window did not appear"
  e2e_wait_for 15 icon_drawn || echo "  (no icon before the restart)" >&2
  stop_panel || e2e_fail "the panel did not end"
  start_panel || e2e_fail "the panel did not start again"
  scenario panel-restarted || give_up
  stop_panel

  check "the clock reported something: $(head -c 300 "$out/clock.err")" \
    test -z "$(grep -v '^QStandardPaths' "$out/clock.err")"
  [ "$failures" = 0 ] || e2e_fail "$failures checks failed (logs and screenshots in $out)"
}
