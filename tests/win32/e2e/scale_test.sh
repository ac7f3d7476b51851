#!/usr/bin/env bash
# The Windows program at 96, 120, 144 and 192 DPI under Wine: the main window
# at its scale and place on first start; at 192 (scale 2) the title strip and
# the mode bar as 2 x 2 blocks of the 96-DPI screenshot, the message line's
# text drawn twice as tall, the alarm dialog and its fields at the scale and
# working, the event editor's date shown whole, the context menu at the
# clock's scale, and a stored place kept through "QUIT". Screenshots of each
# window at 192 stay in the output folder.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session scale
# Out of every window: a button under the pointer shows a frame.
away() { xdotool mousemove 1010 760; }

# start <name> <want "left top width height">: starts the program and waits
# until its main window stands there and shows its title strip; sets pid,
# win, wx, wy, ww, wh; returns 1 (with the program ended) when it does not.
start() {
  wine "$prog" >"$out/program-$1.log" 2>&1 &
  pid=$!
  e2e_pids+=("$pid")
  win=$(w32_wait_window TindleWick 60) || e2e_fail "the main window did not appear ($1)"
  placed() { w32_place && [ "$wx $wy $ww $wh" = "$1" ]; }
  if ! w32_wait_for 10 placed "$2"; then
    echo "  $1: the main window stands at $wx,$wy ${ww}x$wh, not at $2" >&2
    stop
    return 1
  fi
  w32_wait_for 20 w32_strip_is title.png ||
    e2e_fail "$1: the main window did not paint its title strip (see $out/strip.png)"
}
stop() {
  kill "$pid" 2>/dev/null
  w32_wait_exit "$pid" 10 || e2e_fail "the program did not end on SIGTERM"
}

# ink <shot> <left> <top> <width> <height> <format>: the bounding box of the
# ink in that part of the screenshot (its background is the corners' colour),
# in ImageMagick's format: %w %h its size, %@ as WxH+X+Y.
ink() { convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz 15% -trim -format "$6" info:; }
# near_twice <sizes at 96> <sizes at 192>: each size at 192 is twice its one at
# 96 within 3 pixels (a font at twice the size rounds its own way).
near_twice() {
  local a=($1) b=($2) i
  [ ${#a[@]} = ${#b[@]} ] || return 1
  for i in "${!a[@]}"; do
    [ $((b[i] - 2 * a[i])) -ge -3 ] && [ $((b[i] - 2 * a[i])) -le 3 ] || return 1
  done
}

# window_shot <name>: the main window alone as $out/<name>.png, once its
# message line shows text.
window_shot() {
  local s=$w32_scale
  away
  import -window root "$out/screen.png" 2>/dev/null &&
    convert "$out/screen.png" -crop "${ww}x$wh+$wx+$wy" +repage "$out/$1.png" &&
    [ "$(convert "$out/$1.png" -crop "$((79 * s))x$((12 * s))+$((10 * s))+$((31 * s))" \
      -format '%k' info:)" -ge 2 ]
}

# store_dates: row 1 of the event editor holds the widest date.
store_dates() {
  wine reg add "$w32_key" /v event1 /t REG_SZ /d Dates /f >/dev/null 2>&1 &&
    wine reg add "$w32_key" /v date1 /t REG_SZ /d 12/20 /f >/dev/null 2>&1
}
# editor_shot <name>: "Own Events" opens the event editor by the main window at
# the scale; a screenshot of it as $out/<name>.png; then it is closed.
editor_shot() {
  check "the context menu did not open for \"Own Events\"" w32_menu_choose 4
  w32_wait_window Form4 >/dev/null || e2e_fail "the event editor did not appear ($1)"
  check "the event editor is not by the main window at the scale ($1)" w32_dialog_placed Form4
  away
  w32_shot "$1" "$dl" "$dt" "$dw" "$dh"
  # "OK" (88,80 54 x 14) keeps the rows and hides it.
  xdotool mousemove $((dl + 115 * w32_scale)) $((dt + 85 * w32_scale)) click 1
  w32_wait_for 10 w32_gone Form4 || e2e_fail "\"OK\" did not hide the event editor ($1)"
}

# alarm_dialog: the bell (22,146 18 x 18) opens the alarm dialog by the main
# window at the scale; keeps its fields' places and a screenshot.
alarm_dialog() {
  xdotool mousemove $((wx + 31 * w32_scale)) $((wy + 155 * w32_scale)) click 1
  w32_wait_window Dialog >/dev/null || e2e_fail "the alarm dialog did not appear at $dpi DPI"
  check "at $dpi DPI the alarm dialog is not by the main window at the scale" \
    w32_dialog_placed Dialog
  w32_probe controls Dialog | grep '^Edit ' >"$out/alarm-fields-$dpi.txt"
  away
  w32_shot "alarm-$dpi" "$dl" "$dt" "$dw" "$dh"
}

# --- First start at each DPI ------------------------------------------------------
# The 96 run also keeps the pictures and sizes the 192 run is held against.
for run in "96 200 121 99 168" "120 200 121 99 168" "144 400 242 198 336" "192 400 242 198 336"; do
  read -r dpi want <<<"$run"
  w32_set_dpi "$dpi"
  wine reg delete 'HKCU\Software\brannowelt' /f >/dev/null 2>&1
  start "$dpi" "$want" || {
    # The other runs are held against the 96-DPI one.
    [ "$dpi" != 96 ] || e2e_fail "at 96 DPI the main window is not at $want"
    check "at $dpi DPI the main window is not at $want" false
    continue
  }
  [ "$dpi" = 96 ] || [ "$dpi" = 192 ] || {
    stop
    continue
  }
  w32_wait_for 20 window_shot "clock-$dpi" || e2e_fail "no text in the message line at $dpi DPI"

  [ "$dpi" = 192 ] && break
  alarm_dialog
  # "Disable" (8,72 65 x 17) closes it.
  xdotool mousemove $((dl + 40)) $((dt + 80)) click 1
  w32_wait_for 10 w32_gone Dialog || e2e_fail "\"Disable\" did not close the alarm dialog at 96 DPI"
  # The context menu, and "QUIT" in it.
  w32_quit
  menu_row_96=$(((mh - 6) / w32_menu_rows))
  # The event editor with a long date (the program reads its rows at start).
  store_dates
  start 96-dates "$want" || e2e_fail "the main window is not at $want at 96 DPI with a stored place"
  editor_shot editor-96
  stop
done
[ "$dpi $ww" = "192 198" ] || e2e_fail "$failures check(s) failed; the checks at 192 DPI need the window at its scale"

# --- 192 DPI: the main window as blocks of the 96 one, its text drawn at 2x -------
# The picture is the model's composite in 2 x 2 blocks, dial and hands included.
w32_render 60
w32_wait_for 20 w32_shows_expected ||
  check "at 192 DPI the picture differs from the model's composite in 2 x 2 blocks in $diff_pixels pixels (see $out/diff.png)" false
cp "$out/shot.png" "$out/screen-192.png"
# The title strip (0,0 99 x 19) and the mode bar (0,144 99 x 24) are pictures.
for part in "title strip:99x19+0+0" "mode bar:99x24+0+144"; do
  name=${part%%:*} crop=${part#*:}
  read -r w h x y <<<"${crop//[x+]/ }"
  convert "$out/clock-96.png" -crop "$crop" +repage -sample 200% "$out/${name// /-}-96x2.png"
  convert "$out/clock-192.png" -crop "$((2 * w))x$((2 * h))+$((2 * x))+$((2 * y))" +repage \
    "$out/${name// /-}-192.png"
  check "at 192 DPI the $name is not the 96-DPI one in 2 x 2 blocks (see $out/${name// /-}-192.png)" \
    w32_same "${name// /-}-96x2" "${name// /-}-192"
done
# The message line (10,31 79 x 12): the font at twice the size, not the small text.
text_96=$(ink clock-96 10 31 79 12 %h)
text_192=$(ink clock-192 20 62 158 24 %h)
check "at 192 DPI the message line's text is $text_192 pixels tall, not about twice $text_96" \
  near_twice "$text_96" "$text_192"

# --- 192 DPI: the alarm dialog -------------------------------------------------------
alarm_dialog
# Its two fields are the 96-DPI ones at twice the size and place.
doubled=$(awk '{ print $1, 2 * $2, 2 * $3, 2 * $4, 2 * $5 }' "$out/alarm-fields-96.txt")
check "at 192 DPI the alarm fields stand at $(tr '\n' ';' <"$out/alarm-fields-192.txt"), not at the 96-DPI ones doubled ($(tr '\n' ';' <<<"$doubled"))" \
  test "$(cat "$out/alarm-fields-192.txt")" = "$doubled" -a -n "$doubled"
# Its picture's title band (0,0 150 x 24) is 2 x 2 blocks of the 96-DPI one.
convert "$out/alarm-96.png" -crop 150x24+0+0 +repage -sample 200% "$out/alarm-band-96x2.png"
convert "$out/alarm-192.png" -crop 300x48+0+0 +repage "$out/alarm-band-192.png"
check "at 192 DPI the alarm dialog's title band is not the 96-DPI one in 2 x 2 blocks" \
  w32_same alarm-band-96x2 alarm-band-192
# The buttons ("Disable" at 8,72, "Set" at 77,72, 65 x 17): glyph and caption
# take twice the room, give or take the font's own rounding.
for button in "Disable 8" "Set 77"; do
  read -r name x <<<"$button"
  read -r w1 h1 _ <<<"$(ink alarm-96 "$x" 72 65 17 '%w %h')"
  read -r w2 h2 _ <<<"$(ink alarm-192 $((2 * x)) 144 130 34 '%w %h')"
  check "at 192 DPI the \"$name\" button's ink is ${w2}x$h2, not about twice ${w1}x$h1" \
    near_twice "$w1 $h1" "$w2 $h2"
done
# The hour, Tab, the minute, "Set" (77,72 65 x 17).
w32_type_into "$dlg" 120 106 7
xdotool key Tab ctrl+a
xdotool type --delay 60 45
w32_wait_for 10 w32_text_is Dialog 120 106 7 ||
  check "at 192 DPI the hour field reads '$last_text', not 7" false
w32_wait_for 10 w32_text_is Dialog 174 106 45 ||
  check "at 192 DPI the minute field reads '$last_text', not 45" false
away
w32_shot alarm-192-typed "$dl" "$dt" "$dw" "$dh"
xdotool mousemove $((dl + 220)) $((dt + 160)) click 1
check "at 192 DPI \"Set\" did not close the alarm dialog" w32_wait_for 10 w32_gone Dialog
check "at 192 DPI \"Set\" did not store almji=7, almfun=45 (see $out/registry.txt)" \
  w32_wait_for 20 w32_reg_holds almji=7 almfun=45

# --- 192 DPI: the context menu beside the clock ------------------------------------
w32_place
w32_menu_open $((wx + 100)) $((wy + 200)) || e2e_fail "the context menu did not open at 192 DPI"
w32_shot menu-192 "$mx" "$my" "$mw" "$mh"
w32_shot menu-clock-192 "$wx" "$wy" $((mx + mw - wx)) $((my + mh - wy))
menu_row_192=$(((mh - 6) / w32_menu_rows))
# The menu follows the DPI in Wine's own steps; its nearest whole scale is the clock's.
menu_scale=$(((2 * menu_row_192 + menu_row_96) / (2 * menu_row_96)))
check "at 192 DPI the menu's rows are $menu_row_192 pixels (scale $menu_scale against $menu_row_96) beside a ${ww}x$wh clock" \
  test "$menu_scale $ww $wh" = "2 198 336"
xdotool key Escape
w32_wait_for 10 w32_menu_closed || e2e_fail "Escape did not close the menu at 192 DPI"
w32_quit
check "at 192 DPI \"QUIT\" did not store the first place as l=200, t=121 (see $out/registry.txt)" \
  w32_reg_holds l=200 t=121

# --- 192 DPI: a stored place, and the event editor's dates --------------------------
# An odd place: desktop units halved or doubled the wrong way round show.
wine reg add "$w32_key" /v l /t REG_DWORD /d 151 /f >/dev/null 2>&1
wine reg add "$w32_key" /v t /t REG_DWORD /d 101 /f >/dev/null 2>&1
store_dates
start stored "302 202 198 336" || e2e_fail "the stored place l=151, t=101 is not at 302,202 at 192 DPI"
w32_wait_for 20 window_shot clock-192-stored || e2e_fail "no text in the message line"
editor_shot editor-192
# The date cell of row 1 (84,43 40 x 14 in the editor): its ink keeps off the
# cell's right edge and is as wide as twice the 96-DPI one; a date cut at the
# edge has ink there, or is narrower by a glyph.
read -r w1 r1 <<<"$(convert "$out/editor-96.png" -crop 40x14+84+43 +repage -fuzz 15% \
  -format '%@' info: | awk -F'[x+]' '{ print $1, $1 + $3 }')"
read -r w2 r2 <<<"$(convert "$out/editor-192.png" -crop 80x28+168+86 +repage -fuzz 15% \
  -format '%@' info: | awk -F'[x+]' '{ print $1, $1 + $3 }')"
check "at 96 DPI the date 12/20 reaches the cell's edge (ink ${w1} wide, to $r1 of 40)" test "$r1" -lt 40
check "at 192 DPI the date 12/20 is cut: ink $w2 wide to $r2 of 80, at 96 $w1 wide (see $out/editor-192.png)" \
  eval '[ "$r2" -lt 80 ] && near_twice "$w1" "$w2"'
w32_quit
check "at 192 DPI \"QUIT\" did not write back l=151, t=101 (see $out/registry.txt)" \
  w32_reg_holds l=151 t=101

w32_finish "at 96, 120, 144 and 192 DPI"
