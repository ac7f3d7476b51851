#!/usr/bin/env bash
# Settings that survive a run, on a real X server with a window manager: a
# prepared settings file places the window, keeps it above others and colours
# the hour hand; a moved window's place is saved by "QUIT" and by SIGTERM. The
# save keeps the file's mode; a file the program makes is private.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --faketime --wm "$prog" "$render" import convert compare
export TZ=UTC
config="$E2E_OUT/settings-config"
file="$config/brannowelt/VARNE.json"
out="$E2E_OUT/settings"
rm -rf "$config" && mkdir -p "$config" && mkdir -m 700 "$config/brannowelt"
# Readable by all, so that a save which kept the mode can be told from one that made it private.
cat >"$file" <<'EOF'
{"l": 300, "t": 40, "tancolor": 255, "tyoucolor": 0, "byoucolor": 0, "top": 1, "realmode": 0}
EOF
chmod 644 "$file"

failures=0
stored_all() { e2e_stored_all "$file" "$@"; }

# start <run name>: starts the program with the wall clock frozen at 10:10:45,
# sets pid and win.
start() {
  XDG_CONFIG_HOME="$config" LD_PRELOAD="$E2E_FAKETIME_LIB" FAKETIME='2026-12-15 10:10:45' \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog" >"$out.$1.log" 2>"$out.$1.err" &
  pid=$!
  e2e_pids+=("$pid")
  win=$(e2e_wait_window '^TindleWick$' 20) ||
    e2e_fail "$1: the main window did not appear on $DISPLAY ($(kill -0 "$pid" 2>/dev/null && echo running || echo ended))"
}
drag() { e2e_drag "$win" "$@"; }
# at <left> <top>: the window stands there (polled: the move ends after the release).
at() { read -r mx my _ <<<"$(e2e_window_geometry "$win")" && [ "$mx $my" = "$1 $2" ]; }
ends_with_zero() { e2e_ends_with_zero "$pid" "$1"; }

# --- 1. The prepared file: place, stay on top, red hour hand ----------------
start first
read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"
check "the window opens at 300,40 99x168, not $wx,$wy ${ww}x$wh" \
  test "$wx $wy $ww $wh" = "300 40 99 168"
check "the window is not marked above others: $(xprop -id "$win" _NET_WM_STATE)" \
  grep -q _NET_WM_STATE_ABOVE <<<"$(xprop -id "$win" _NET_WM_STATE)"
# Another window over the clock, and active: the clock stays in front.
xmessage -geometry 300x300+250+0 "another window" >/dev/null 2>&1 &
e2e_pids+=("$!")
other=$(e2e_wait_window '^xmessage$') || e2e_fail "the other window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null
# The window manager restacks as it activates: once it names the other window
# active and lists it in the stacking order, that order is the one to check.
listed() { e2e_stacking | grep -qx "$1"; }
e2e_wait_for 5 e2e_active "$other" || check "the other window did not become active" false
e2e_wait_for 5 listed "$other" || check "the other window is not in the stacking order" false
check "the clock is not the topmost window (stacking: $(e2e_stacking | tr '\n' ' '))" \
  e2e_topmost "$win"

# The shown picture (hyouji at 0,19) equals the model's with the same settings.
# The hands reach the picture with the first main tick after start (420 ms):
# before that it shows the bare character, so the picture is polled for.
px=$((wx + 0)) py=$((wy + 19))
"$render" "$out.expected.ppm" 10:10:45 l=300 t=40 tancolor=255 tyoucolor=0 byoucolor=0 top=1 \
  realmode=0 >"$out.render.log" 2>&1 || e2e_fail "render_expected failed: $(cat "$out.render.log")"
convert "$out.expected.ppm" -fill magenta -draw "rectangle 10,12 88,23" "$out.expected.png"
shows_expected() {
  import -window root "$out.png" || return 1
  convert "$out.png" -crop "99x125+$px+$py" +repage -fill magenta -draw "rectangle 10,12 88,23" \
    "$out.hyouji.png"
  diff_pixels=$(compare -metric AE "$out.hyouji.png" "$out.expected.png" "$out.diff.png" 2>&1)
  [ "$diff_pixels" = 0 ]
}
e2e_wait_for 5 shows_expected ||
  check "the shown picture differs from the model's in $diff_pixels pixels" false
[ -f "$out.png" ] || e2e_fail "no screenshot"
e2e_zoom "$out.png" 4
# The hour hand's outline is pure red laid over the face (red AND the face's
# colour): its tip, dial (14,18), is picture (38,88). The minute hand stays black.
base=$(e2e_pixel "${TW_SOURCE_DIR:?}/src/resources/character.png" 38 88)
tip=$(e2e_pixel "$out.png" $((px + 38)) $((py + 88)))
check "the hour hand's tip is $tip, not the red of ${base%%,*},0,0" test "$tip" = "${base%%,*},0,0"
check "the face under the hour hand's tip has no red" test "${base%%,*}" -gt 0
red=$(convert "$out.png" -crop "47x47+$((px + 25))+$((py + 71))" +repage -depth 8 txt:- |
  grep -c '([1-9][0-9]*,0,0)')
check "only $red red pixels in the dial, too few for the hour hand" test "$red" -ge 10
minute_tip=$(e2e_pixel "$out.png" $((px + 24 + 40)) $((py + 70 + 15)))
check "the minute hand's tip is $minute_tip, not black" test "$minute_tip" = "0,0,0"

# --- 2. Move by the title strip, "QUIT": the new place is saved -------------
drag 100 100
e2e_wait_for 3 at 400 140
check "the drag moved the window to $mx,$my, not 400,140" test "$mx $my" = "400 140"
# The context menu at the picture; its last visible item is "QUIT".
e2e_open_popup $((mx + 50)) $((my + 100)) tindlewick >/dev/null ||
  check "the right button on the picture opened no menu" false
import -window root "$out.menu.png"
xdotool key Up Return
check "\"QUIT\" did not end the program with status 0" ends_with_zero 5
check "the file after \"QUIT\" does not hold the new place and the options" \
  stored_all 400 140 255 0 0 1 0
check "the save left the file's mode at $(stat -c %a "$file"), not the 644 it had" \
  test "$(stat -c %a "$file")" = 644

# --- 3. The next start restores it; SIGTERM saves a new place ---------------
start second
read -r wx wy _ <<<"$(e2e_window_geometry "$win")"
check "the second start opens at $wx,$wy, not 400,140" test "$wx $wy" = "400 140"
drag -150 60
e2e_wait_for 3 at 250 200
check "the second drag moved the window to $mx,$my, not 250,200" test "$mx $my" = "250 200"
kill -TERM "$pid"
check "SIGTERM did not end the program with status 0" ends_with_zero 5
check "the file after SIGTERM does not hold the place of the moment" stored_all 250 200 255 0 0 1 0

# --- 4. Without a file, "QUIT" makes one only its owner can read -------------
rm -f "$file"
start third
check "\"QUIT\" opened no menu on the third run" e2e_quit "$win"
check "\"QUIT\" on the third run did not end the program with status 0" ends_with_zero 5
check "the file the program made has mode $(stat -c %a "$file" 2>&1), not 600" \
  test "$(stat -c %a "$file")" = 600

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (screenshots in $E2E_OUT)"
echo "PASS: stored place, stay on top and red hour hand applied; QUIT and SIGTERM save the place;" \
  "a save keeps the file's mode, a new file is private"
