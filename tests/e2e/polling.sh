# Polling helpers that stand in for fixed sleeps: a state that must not come,
# the window manager's stacking and activation, a menu row's highlight.
# Source it after lib.sh.

# e2e_never <seconds> <command...>: polls the command for that long; fails
# as soon as it succeeds, saying after how long.
e2e_never() {
  local start until
  start=$(e2e_now_ms)
  until=$(e2e_deadline "$1")
  shift
  while :; do
    if "$@"; then
      echo "  came after $(e2e_seconds_since "$start") s" >&2
      return 1
    fi
    e2e_before "$until" || return 0
    sleep 0.1
  done
}

# e2e_stacking: the managed windows from bottom to top, as decimal ids.
e2e_stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ,); do
    printf '%d\n' "$id"
  done
}
# e2e_topmost <window id>: the window is the top one of the stacking order.
e2e_topmost() { [ "$(e2e_stacking | tail -n 1)" = "$1" ]; }
# e2e_active <window id>: the window manager says that window is the active one.
e2e_active() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p' | cut -d, -f1)
  [ -n "$id" ] && [ "$(printf '%d' "$id")" = "$1" ]
}

# e2e_menu_row_lit <x> <y> <width> <height> <row> <rows>: row `row` (from 0)
# of an open menu of `rows` rows of one height at that place is highlighted:
# under half of a strip through its middle shows the menu's background, the
# colour most of the menu shows.
e2e_menu_row_lit() {
  local shot bg middle
  shot="$E2E_OUT/$(basename "$0" .sh)-menu.png"
  import -window root -crop "${3}x$4+$1+$2" +repage "$shot" 2>/dev/null || return 1
  bg=$(convert "$shot" -format %c histogram:info:- | sort -rn | head -n 1 |
    grep -o '#[0-9A-Fa-f]\{6\}')
  [ -n "$bg" ] || return 1
  middle=$(($4 * $5 / $6 + $4 / $6 / 2))
  [ "$(convert "$shot" -crop "$(($3 - 8))x3+4+$((middle - 1))" +repage -fill black +opaque "$bg" \
    -fill white -opaque "$bg" -format '%[fx:mean < 0.5 ? 1 : 0]' info:)" = 1 ]
}

# e2e_menu_click <x> <y> <width> <height> <row> <rows>: points at that row of
# the open menu, waits until the menu shows it highlighted (the menu takes
# the click for the row it has seen the pointer on), then clicks.
e2e_menu_click() {
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 * $5 / $6 + $4 / $6 / 2))
  e2e_wait_for 5 e2e_menu_row_lit "$@" || {
    echo "  the menu did not highlight its row $5 of $6" >&2
    return 1
  }
  xdotool click 1
}
