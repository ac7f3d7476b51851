#!/usr/bin/env bash
# The clock at the X server's DPI (its Xft.dpi resource, on a real X server,
# wall clock frozen at 10:10:45): at 96, 120, 144, 168, 192 and 240 DPI the
# window takes the whole scale the Windows front-end takes for that DPI (1, 1,
# 2, 2, 2, 3). At 192 DPI the window is twice as big where it would be at
# 1x; every picture pixel, the dial included, is an exact 2x2 block of the
# model's own composite; the message line's text is drawn at the full
# resolution, not as blocks; roll-up and dragging keep to logical pixels.
# Also keeps a 1x and a 2x screenshot to look at.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
scale_for_dpi="${TW_BINARY_DIR:-.}/tw_scale_for_dpi"
# 1920x1080: room for the window at 3x.
e2e_begin --faketime --display --screen=1920x1080 "$prog" "$render" "$scale_for_dpi" import \
  convert compare
export TZ=UTC
out="$E2E_OUT/hidpi"
config="$out-config"
rm -rf "$config" && mkdir -p "$config"

"$render" "$out.expected.ppm" 10:10:45 >"$out.render.log" 2>&1 ||
  e2e_fail "render_expected failed: $(cat "$out.render.log")"
# The model's picture at 2x, every pixel a block; the message line (Edit1 at
# 10,31 79x12 in the window, 10,12 in the picture) blanked out.
convert "$out.expected.ppm" -sample 200% -fill magenta -draw "rectangle 20,24 177,47" \
  "$out.expected.masked.png"

# start <dpi> <name>: starts the clock on a screen of that DPI; sets pid and
# the window's place on the screen (wx wy ww wh, in device pixels). Nothing
# else chooses the scale: Qt's own variables for it are cleared.
start() {
  e2e_x_dpi "$1"
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR_ROUNDING_POLICY \
    -u QT_ENABLE_HIGHDPI_SCALING -u QT_USE_PHYSICAL_DPI -u QT_FONT_DPI \
    XDG_CONFIG_HOME="$config" LD_PRELOAD="$E2E_FAKETIME_LIB" \
    FAKETIME='2026-12-15 10:10:45' FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$prog" >"$out.$2.log" 2>"$out.$2.err" &
  pid=$!
  e2e_pids+=("$pid")
  win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear at $1 DPI"
  read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"
}
stop() { kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"; }
# window_shot <name>: the window alone, from a screenshot of the screen.
window_shot() {
  import -window root "$out.screen.png" &&
    convert "$out.screen.png" -crop "${ww}x$wh+$wx+$wy" +repage "$out.$1.png"
}

# --- The scale from the screen's DPI ---------------------------------------
# DPI, its factor (dpi / 96) and the window (99x168 in the layout) at the
# whole scale: Qt rounds the factor by the program's policy, Windows by
# toolkit::scale_for_dpi, and the two must agree.
failures=0
size_is() { read -r _ _ ww wh <<<"$(e2e_window_geometry "$win")" && [ "${ww}x$wh" = "$1" ]; }
for row in "96 1 99x168" "120 1.25 99x168" "144 1.5 198x336" "168 1.75 198x336" \
  "192 2 198x336" "240 2.5 297x504"; do
  read -r dpi factor want <<<"$row"
  n=$("$scale_for_dpi" "$dpi")
  check "Windows takes scale $n at $dpi DPI (factor $factor), not the scale of a $want window" \
    test "$want" = "$((99 * n))x$((168 * n))"
  start "$dpi" "dpi$dpi"
  e2e_wait_for 5 size_is "$want" ||
    check "at $dpi DPI (factor $factor) the window is ${ww}x$wh, not $want" false
  stop
done
[ "$failures" = 0 ] || e2e_fail "$failures scales differ"

# --- 1x, for comparison and for looking at ----------------------------------
start 96 1x
# Shown once the message line has its text; the dial is drawn by then too.
shown_1x() { window_shot 1x && [ "$(convert "$out.1x.png" -crop 79x12+10+31 -format '%k' info:)" -ge 2 ]; }
e2e_wait_for 5 shown_1x || e2e_fail "no message line text at 1x"
stop

# --- 2x ---------------------------------------------------------------------
start 192 2x
# No window manager: at 2x the window stands at twice the 1x place, twice as big.
[ "$wx $wy $ww $wh" = "400 242 198 336" ] ||
  e2e_fail "window at $wx,$wy ${ww}x$wh, not 400,242 198x336"
picture_is_blocks() {
  window_shot 2x || return 1
  convert "$out.2x.png" -crop 198x250+0+38 +repage -fill magenta \
    -draw "rectangle 20,24 177,47" "$out.2x.hyouji.masked.png"
  diff_pixels=$(compare -metric AE "$out.2x.hyouji.masked.png" "$out.expected.masked.png" \
    "$out.diff.png" 2>&1)
  [ "$diff_pixels" = "0" ]
}
e2e_wait_for 5 picture_is_blocks ||
  e2e_fail "the 2x picture differs from the model's composite in 2x2 blocks in $diff_pixels pixels (see $out.diff.png)"
e2e_zoom "$out.2x.png" 2
e2e_zoom "$out.1x.png" 4

# The whole window but the message line is made of 2x2 blocks: title strip,
# marks, mode buttons, borders. Sampling every other pixel and doubling it
# again gives the same picture.
mask=(-fill magenta -draw "rectangle 20,62 177,85")
convert "$out.2x.png" "${mask[@]}" "$out.2x.masked.png"
convert "$out.2x.masked.png" -sample 50% -sample 200% "$out.2x.resampled.png"
blocks=$(compare -metric AE "$out.2x.masked.png" "$out.2x.resampled.png" "$out.blocks.diff.png" 2>&1)
[ "$blocks" = "0" ] || e2e_fail "$blocks pixels of the window are not in 2x2 blocks (see $out.blocks.diff.png)"

# The text is drawn at the device resolution: its strokes are finer than
# blocks, so sampling loses some of them.
convert "$out.2x.png" -crop 158x24+20+62 +repage "$out.2x.text.png"
convert "$out.2x.text.png" -sample 50% -sample 200% "$out.2x.text.resampled.png"
fine=$(compare -metric AE "$out.2x.text.png" "$out.2x.text.resampled.png" null: 2>&1)
[ "$fine" -gt 0 ] 2>/dev/null || e2e_fail "the message line's text is in 2x2 blocks: scaled up, not drawn at 2x"

# Roll-up and dragging work in logical pixels: the roll-up mark (83,5 11x11)
# leaves the 19-pixel strip, 38 device pixels; a drag of the strip by 60,40
# device pixels moves the window by as much.
geometry_is() { [ "$(e2e_window_geometry "$win")" = "$1" ]; }
xdotool mousemove $((wx + 176)) $((wy + 20)) click 1
e2e_wait_for 5 geometry_is "$wx $wy 198 38" ||
  e2e_fail "rolled up at 2x: $(e2e_window_geometry "$win"), not $wx $wy 198 38"
xdotool mousemove $((wx + 176)) $((wy + 20)) click 1
e2e_wait_for 5 geometry_is "$wx $wy 198 336" || e2e_fail "not unrolled at 2x: $(e2e_window_geometry "$win")"
xdotool mousemove $((wx + 100)) $((wy + 20)) mousedown 1
xdotool mousemove $((wx + 130)) $((wy + 40))
xdotool mousemove $((wx + 160)) $((wy + 60)) mouseup 1
e2e_wait_for 5 geometry_is "$((wx + 60)) $((wy + 40)) 198 336" ||
  e2e_fail "dragged by 60,40 at 2x: $(e2e_window_geometry "$win"), not at $((wx + 60)),$((wy + 40))"
stop
echo "PASS: the window's scale at 96 to 240 DPI is Windows' for the same DPI;" \
  "at 2x every picture pixel is a 2x2 block, the text is drawn at 2x ($fine finer pixels);" \
  "screenshots: $out.1x.png $out.2x.png"
