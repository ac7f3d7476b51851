#!/usr/bin/env bash
# The Windows program under Xvfb and Wine, first start: the main window's
# place and size, its picture against the model's, the tray icon, and "QUIT"
# writing the seven values into the registry.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session main_window
w32_start

[ "$wx $wy $ww $wh" = "200 121 99 168" ] || e2e_fail "window at $wx,$wy ${ww}x$wh, not 200,121 99x168"

# The model's composite for each of the next 60 seconds; the shown picture
# must be the one of the second the screenshot was taken in, or the one before.
w32_render 60
w32_wait_for 20 w32_shows_expected ||
  e2e_fail "the shown picture differs from the model's composite in $diff_pixels pixels (see $out/diff.png)"
e2e_zoom "$out/shot.png" 1 2>/dev/null || true

# The focus rests in a hidden field: no caret may blink for it (a caret
# wakes the program twice a second, with nothing to show).
caret=$(w32_probe caret TindleWick) || e2e_fail "the probe found no main window"
[ "$caret" = "0 1" ] || e2e_fail "caret, focus shown: '$caret', not '0 1' (a hidden field has the focus)"

# The tray: with no tray of the desktop's, Wine's shell docks the icon in a
# window of its own, which appears only once an icon is added.
tray=$(w32_wait_window 'Wine System Tray' 10) ||
  e2e_fail "no tray icon: Wine's system tray window did not appear"
read -r _ _ tw th <<<"$(e2e_window_geometry "$tray")"
[ "$tw" -ge 16 ] && [ "$th" -ge 16 ] || e2e_fail "the tray window is ${tw}x$th, too small for an icon"

# "QUIT" from the context menu: exactly the seven integer values.
w32_quit
w32_reg_values >/dev/null
want="byoucolor=0
l=200
realmode=0
t=121
tancolor=0
top=0
tyoucolor=0"
[ "$(sort "$out/registry.txt")" = "$want" ] ||
  e2e_fail "QUIT did not write exactly the seven values: $(tr '\n' ' ' <"$out/registry.txt")"
w32_finish "placed at 200,121 99x168, the model's picture, no caret, a tray icon, seven values stored"
