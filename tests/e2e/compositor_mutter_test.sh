#!/usr/bin/env bash
# The clock in a GNOME-like Wayland session: mutter, headless, with XWayland.
# With both displays there it runs on X11, keeps its place, stays above and
# off the taskbar, places its dialog and menu, and QUIT stores its place.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
. "$here/compositor_lib.sh"
cl_begin mutter
e2e_begin "$prog" mutter dbus-daemon xprop xdotool xwininfo xmessage
cl_start_mutter
failures=0
cl_check_x11_desktop
[ "$failures" = 0 ] || e2e_fail "$failures checks failed on mutter (logs in $cl_dir)"
echo "PASS: on mutter through XWayland ($DISPLAY)"
