#!/usr/bin/env bash
# The event list editor's grid on a real X server, at scale 1 and 2: rows 1
# and 3 and the name of row 6 are typed with the keys alone (Down scrolls to
# row 6), row 6's date after scrolling there with the scroll bar; "OK" while a
# cell is still open stores all of it. The dates "12/20", "11/30" and "10/10"
# are drawn whole in the 40-pixel column: the cell on the screen equals the
# text rendered whole in the program's font. Keeps screenshots of the grid
# scrolled to row 6 to look at.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
render_text="${TW_BINARY_DIR:?}/tw_render_grid_text"
e2e_begin --faketime --wm "$prog" "$render_text" import convert compare
export TZ=UTC
out="$E2E_OUT/grid_editor"
failures=0

# The grid (Grid1 at 8,27 in the 150x100 window) has a 1-pixel frame, columns
# of 74 and 40 pixels and rows of 14, each with a grid line after it; a
# header row and two whole rows show. Positions in logical window pixels.
col_x=(46 104)     # the middle of each column
date_left=84       # the date column's box
slot_y() { echo $((28 + 15 * $1 + 7)); } # the middle of the row shown in slot 1, 2
bar_x=133          # the scroll bar
down_arrow_y=67
ok_x=115 ok_y=85   # "OK"

# run <scale>: one whole session at that scale.
run() {
  local s=$1 tag="$1x"
  local config="$out.$tag-config"
  local file="$config/brannowelt/VARNE.json"
  rm -rf "$config" && mkdir -p "$config"
  XDG_CONFIG_HOME="$config" QT_SCALE_FACTOR=$s LD_PRELOAD="$E2E_FAKETIME_LIB" \
    FAKETIME='2026-12-15 10:10:45' FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$prog" >"$out.$tag.log" 2>"$out.$tag.err" &
  local pid=$!
  e2e_pids+=("$pid")
  local win editor popup menu mx my mw mh wx wy ex ey ew eh
  win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear at $tag"
  read -r wx wy _ <<<"$(e2e_window_geometry "$win")"

  # "Own Events" from the main window's menu (its fifth of six rows).
  popup=$(e2e_open_popup $((wx + 50 * s)) $((wy + 100 * s)) tindlewick) || e2e_fail "no menu at $tag"
  read -r menu mx my mw mh <<<"$popup"
  xdotool mousemove $((mx + mw / 2)) $((my + mh * 4 / 6 + mh / 12)) click 1
  editor=$(e2e_wait_window '^Form4$' 10) || e2e_fail "the editor did not appear at $tag"
  sized() { read -r ex ey ew eh <<<"$(e2e_window_geometry "$editor")" && [ "$ew $eh" = "$((150 * s)) $((100 * s))" ]; }
  e2e_wait_for 5 sized || e2e_fail "the editor is ${ew}x$eh at $tag"
  # A click on the title picture activates the window; the grid has the
  # model's focus and so the keyboard's.
  xdotool mousemove $((ex + 60 * s)) $((ey + 12 * s)) click 1
  focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$editor" ]; }
  e2e_wait_for 5 focused || e2e_fail "the editor did not take the keyboard focus at $tag"

  # cell_whole <col> <slot> <text>: the cell on the screen is the text whole.
  cell_whole() {
    local left=$((ex + ($1 == 1 ? date_left : 9) * s)) top=$((ey + ($(slot_y "$2") - 7) * s))
    local width=$(( ($1 == 1 ? 40 : 74) * s )) height=$((14 * s)) name
    name="$out.$tag.$(echo "$3" | tr / -)"
    import -window root "$out.$tag.screen.png" 2>/dev/null &&
      convert "$out.$tag.screen.png" -crop "${width}x$height+$left+$top" +repage "$name.shown.png" &&
      [ "$(compare -metric AE "$name.shown.png" "$name.whole.png" "$name.diff.png" 2>&1)" = 0 ]
  }
  expect_whole() {
    local name
    name="$out.$tag.$(echo "$3" | tr / -)"
    "$render_text" "$name.whole.png" "$s" "$([ "$1" = 1 ] && echo 40 || echo 74)" 14 12 "$3" ||
      { check "\"$3\" fits its cell at $tag" false; return; }
    e2e_wait_for 5 cell_whole "$@" ||
      check "\"$3\" is drawn whole at $tag (see $name.shown.png, $name.whole.png)" false
  }

  # --- Row 1 by the keys: typing on the grid opens the editor -------------
  xdotool type --delay 60 "Name1"
  xdotool key Return Right
  xdotool type --delay 60 "12/20"
  xdotool key Return Left
  expect_whole 1 1 "12/20"

  # --- Row 3: Down twice scrolls it into view ------------------------------
  xdotool key Down Down
  xdotool type --delay 60 "Name3"
  xdotool key Return Right
  xdotool type --delay 60 "11/30"
  xdotool key Return Left
  expect_whole 1 2 "11/30"

  # --- Row 6's name: Down three times more ---------------------------------
  xdotool key Down Down Down
  xdotool type --delay 60 "Name6"
  xdotool key Return

  # --- Row 6's date after the scroll bar ------------------------------------
  # Control+Home goes back to row 1 and scrolls to the top; five presses on
  # the bar's down arrow scroll down to row 6 again.
  xdotool key ctrl+Home
  xdotool mousemove $((ex + bar_x * s)) $((ey + down_arrow_y * s))
  xdotool click --repeat 6 --delay 100 1
  xdotool mousemove $((ex + col_x[1] * s)) $((ey + $(slot_y 2) * s)) click 1
  # Away from the grid, so that its tooltip does not cover the cells.
  xdotool mousemove $((ex + 60 * s)) $((ey + 12 * s))
  xdotool type --delay 60 "10/10"
  xdotool key Return Left
  expect_whole 1 2 "10/10"
  # The editor open on row 6's date, to look at: the selected cell's
  # highlight gives way to the editor's white, as row 5's empty cell shows.
  xdotool key Right F2
  local cell_right=$((ex + (date_left + 37) * s))
  editor_shown() {
    e2e_screenshot "grid_editor.$tag.screen" &&
      [ "$(e2e_pixel "$E2E_OUT/grid_editor.$tag.screen.png" "$cell_right" $((ey + $(slot_y 2) * s)))" = \
        "$(e2e_pixel "$E2E_OUT/grid_editor.$tag.screen.png" "$cell_right" $((ey + $(slot_y 1) * s)))" ]
  }
  e2e_wait_for 5 editor_shown || check "the editor did not open on row 6's date at $tag" false
  convert "$E2E_OUT/grid_editor.$tag.screen.png" -crop "${ew}x$eh+$ex+$ey" +repage \
    "$out.$tag.row6.png"
  e2e_zoom "$out.$tag.row6.png" $((4 / s))

  # --- "OK" while the cell is open stores every row --------------------------
  xdotool mousemove $((ex + ok_x * s)) $((ey + ok_y * s)) click 1
  e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Form4\$' | grep -q ." ||
    check "the editor is still visible after OK at $tag" false
  stored_rows() {
    /usr/bin/python3 -c '
import json, sys
values = json.load(open(sys.argv[1]))
print(";".join("%s|%s" % (values.get("event%d" % n), values.get("date%d" % n)) for n in range(7)))
' "$file" 2>/dev/null
  }
  local want="イベント|月/日;Name1|12/20;|;Name3|11/30;|;|;Name6|10/10"
  rows_stored() { [ "$(stored_rows)" = "$want" ]; }
  e2e_wait_for 5 rows_stored ||
    check "the settings file at $tag holds '$(stored_rows)', not '$want'" false
  kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM at $tag"
}

run 1
run 2
[ "$failures" = 0 ] || e2e_fail "$failures checks failed (screenshots in $E2E_OUT)"
echo "PASS: rows typed by the keys and after the scroll bar, stored by OK; dates drawn whole at" \
  "1x and 2x; screenshots: $out.1x.row6.png $out.2x.row6.png"
