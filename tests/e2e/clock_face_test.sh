#!/usr/bin/env bash
# The clock face on a real X server with the wall clock frozen at 10:10:45:
# the shown picture equals the model's composite, and the hands stand where
# the dial's geometry puts them.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --faketime --display "$prog" "$render" import convert compare
export TZ=UTC
config="$E2E_OUT/clock_face-config"
rm -rf "$config" && mkdir -p "$config"
out="$E2E_OUT/clock_face"

XDG_CONFIG_HOME="$config" LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME='2026-12-15 10:10:45' \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$') || e2e_fail "the main window did not appear"
# No window manager: the window stands exactly where the program put it.
read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"
[ "$wx $wy $ww $wh" = "200 121 99 168" ] || e2e_fail "window at $wx,$wy ${ww}x$wh, not 200,121 99x168"
# hyouji sits at 0,19 in the window.
px=$((wx + 0)) py=$((wy + 19))
# The expected composite from the model, drawn with the same desktop colours.
"$render" "$out.expected.ppm" 10:10:45 >"$out.render.log" 2>&1 ||
  e2e_fail "render_expected failed: $(cat "$out.render.log")"
convert "$out.expected.ppm" "$out.expected.png"
e2e_zoom "$out.expected.png" 4
# The message line (Edit1, 10,31 79x12 in the window) lies over the picture:
# blank it out in both.
mask=(-fill magenta -draw "rectangle 10,12 88,23")
convert "$out.expected.png" "${mask[@]}" "$out.expected.masked.png"
# shows_expected: a screenshot whose picture is the model's composite; the
# first dial redraws (100 ms) and compositions (420 ms) come soon after start.
shows_expected() {
  import -window root "$out.png" || return 1
  convert "$out.png" -crop "99x125+$px+$py" +repage "$out.hyouji.png"
  convert "$out.hyouji.png" "${mask[@]}" "$out.hyouji.masked.png"
  diff_pixels=$(compare -metric AE "$out.hyouji.masked.png" "$out.expected.masked.png" \
    "$out.diff.png" 2>&1)
  [ "$diff_pixels" = "0" ]
}
e2e_wait_for 5 shows_expected ||
  e2e_fail "the shown picture differs from the model's composite in $diff_pixels pixels (see $out.diff.png)"
e2e_zoom "$out.png" 4
e2e_zoom "$out.hyouji.png" 4

# Points of 10:10:45 on the 48x48 dial, read straight from the screenshot. A
# dial pixel (x, y) lands on picture pixel (24 + x, 70 + y).
shot_pixel() { e2e_pixel "$out.png" $((px + 24 + $1)) $((py + 70 + $2)); }
base_pixel() { e2e_pixel "${TW_SOURCE_DIR:?}/src/resources/character.png" $((24 + $1)) $((70 + $2)); }
# Polygon corners lie on the outline, drawn with the black hand colour.
for point in "14 18 hour tip" "27 26 hour tail" "40 15 minute tip" "20 26 minute tail"; do
  read -r x y what <<<"$point"
  [ "$(shot_pixel "$x" "$y")" = "0,0,0" ] ||
    e2e_fail "$what at dial ($x,$y) is $(shot_pixel "$x" "$y"), not black"
done
# The second hand runs left from the centre to (4, 24); the line leaves out
# its end point, so (5, 24) is its last black pixel and (4, 24) shows the face.
for x in 5 10 15 20 23; do
  [ "$(shot_pixel "$x" 24)" = "0,0,0" ] || e2e_fail "second hand at dial ($x,24) is not black"
done
[ "$(shot_pixel 4 24)" = "$(base_pixel 4 24)" ] ||
  e2e_fail "dial (4,24) is $(shot_pixel 4 24), not the face's $(base_pixel 4 24)"
# Where no hand stands at 10:10:45 (12, 3 and 6 o'clock) the face shows as painted.
for point in "24 5" "24 12" "40 24" "24 40"; do
  read -r x y <<<"$point"
  [ "$(shot_pixel "$x" "$y")" = "$(base_pixel "$x" "$y")" ] ||
    e2e_fail "dial ($x,$y) is $(shot_pixel "$x" "$y"), not the painted face"
done
# The hour hand's clockwise half is blue over the face: no red, no green.
blue=$(convert "$out.hyouji.png" -crop 47x47+25+71 +repage -depth 8 txt:- |
  grep -c '(0,0,[1-9][0-9]*)')
[ "$blue" -gt 0 ] || e2e_fail "no blue half of the hour hand in the dial"

# The wall clock stands still while the timers run: for two seconds (the
# redraws come every 100 ms, the compositions every 420 ms) the picture must
# not change.
changed() {
  import -window root "$out.later.png" || {
    later="no screenshot:"
    return 0
  }
  convert "$out.later.png" -crop "99x125+$px+$py" +repage "${mask[@]}" "$out.later.masked.png"
  later=$(compare -metric AE "$out.hyouji.masked.png" "$out.later.masked.png" null: 2>&1)
  [ "$later" != "0" ]
}
e2e_never 2 changed || e2e_fail "the picture changed while the clock stood still ($later pixels)"
# End the program before the X server goes.
kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
echo "PASS: hands at 10:10:45 as drawn by the model, pixel for pixel" \
  "(desktop colours: $(grep '^window' "$out.render.log"))"
