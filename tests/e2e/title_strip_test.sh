#!/usr/bin/env bash
# The close mark's pressed look in a real window: pressing it after crossing
# the title strip shows the pressed strip, a release outside restores the
# normal one and leaves the window open; after a move over a bare gap a press
# leaves the strip as it is. "QUIT" then ends the program with status 0.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
res="${TW_SOURCE_DIR:?}/src/resources"
e2e_begin --wm "$prog" import convert compare
config="$E2E_OUT/title-strip-config"
out="$E2E_OUT/title_strip"
rm -rf "$config" && mkdir -p "$config"
XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>&1 &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
read -r left top _ <<<"$(e2e_window_geometry "$win")"

failures=0
# strip_is <picture file>: the window's title strip shows exactly that picture.
strip_is() {
  import -window root -crop "99x19+$left+$top" +repage "$out-strip.png" 2>/dev/null
  [ "$(compare -metric AE "$out-strip.png" "$res/$1" null: 2>&1)" = "0" ]
}
check "the normal strip at first" e2e_wait_for 3 strip_is title.png

# Across the picture and the strip, onto the close mark, press.
for point in "50 100" "30 150" "60 9" "10 10"; do
  read -r x y <<<"$point"
  xdotool mousemove $((left + x)) $((top + y))
done
xdotool mousedown 1
check "pressing the mark after crossing the strip shows the pressed strip" \
  e2e_wait_for 3 strip_is title_pressed.png
xdotool mousemove $((left + 50)) $((top + 100)) mouseup 1
check "a release outside the mark restores the normal strip" e2e_wait_for 3 strip_is title.png
check "and leaves the program running" kill -0 "$pid"

# Over a bare gap between two mode buttons, then a press on the mark. The
# strip is normal before the press is handled, so looking for the normal one
# proves nothing: the pressed one must not come for a good while instead.
xdotool mousemove $((left + 21)) $((top + 150))
xdotool mousemove $((left + 10)) $((top + 10)) mousedown 1
check "after a move over a bare gap the press shows the pressed strip" \
  e2e_never 2 strip_is title_pressed.png
check "after a move over a bare gap the press leaves the strip normal" strip_is title.png
e2e_screenshot title_strip-after-gap
xdotool mousemove $((left + 50)) $((top + 100)) mouseup 1

check "\"QUIT\" opened no menu" e2e_quit "$win"
check "\"QUIT\" did not end the program with status 0" e2e_ends_with_zero "$pid" 10
[ "$failures" -eq 0 ] || e2e_fail "$failures check(s) failed; see $out*"
echo "title strip: all checks passed"
