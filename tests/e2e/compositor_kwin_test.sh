#!/usr/bin/env bash
# The clock in a KDE Plasma-like Wayland session: KWin, virtual, with
# XWayland. With both displays there it runs on X11, keeps its place, stays
# above and off the taskbar (as KWin itself reports), places its dialog and
# menu, and QUIT stores its place.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
. "$here/compositor_lib.sh"
cl_begin kwin
e2e_begin "$prog" kwin_wayland dbus-daemon dbus-send xprop xdotool xwininfo xmessage
cl_start_kwin
# kwin_windows: KWin's own view of the clock's windows, from a script it runs
# (its print lands in KWin's log); waits for the line.
kwin_windows() {
  local script="$cl_dir/probe-$1.js"
  cat >"$script" <<JS
workspace.clientList().forEach(function (c) {
  if (c.resourceClass == "tindlewick")
    print("probe-$1 " + c.caption + " keepAbove=" + c.keepAbove + " skipTaskbar=" + c.skipTaskbar +
          " at=" + c.x + "," + c.y);
});
JS
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript string:"$script" string:"probe-$1" >/dev/null &&
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start \
      >/dev/null || return 1
  e2e_wait_for 5 grep -q "probe-$1 TindleWick" "$cl_dir/compositor.log" || return 1
  grep "probe-$1 TindleWick" "$cl_dir/compositor.log"
}
cl_compositor_checks() {
  local seen
  seen=$(kwin_windows main) || {
    check "KWin's script lists the clock" false
    return
  }
  check "KWin keeps the clock above, off the taskbar, at 300,200 (says: $seen)" \
    grep -q "keepAbove=true skipTaskbar=true at=300,200" <<<"$seen"
}
failures=0
cl_check_x11_desktop
[ "$failures" = 0 ] || e2e_fail "$failures checks failed on KWin (logs in $cl_dir)"
echo "PASS: on KWin through XWayland ($DISPLAY)"
