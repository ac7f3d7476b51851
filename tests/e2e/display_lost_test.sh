#!/usr/bin/env bash
# The display going away under the clock: after a drag and "Stay on TOP", the
# X server ends (an X session crash, a dropped ssh -X link); then, on a
# Wayland compositor, the settings file is removed and the compositor ends.
# Each time the program ends by itself with status 3 (the display was lost)
# and the file holds what a close would have stored.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
e2e_begin --wm "$prog" weston
out="$E2E_OUT/display_lost"
config="$out-config"
file="$config/brannowelt/VARNE.json"
rm -rf "$config" && mkdir -p "$config"
failures=0

# --- X11: the server ends ----------------------------------------------------
XDG_CONFIG_HOME="$config" "$prog" >"$out.x11.log" 2>"$out.x11.err" &
pid=$!
e2e_pids+=("$pid")
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
e2e_drag "$win" 100 50
at() { read -r mx my _ <<<"$(e2e_window_geometry "$win")" && [ "$mx $my" = "300 171" ]; }
e2e_wait_for 5 at || e2e_fail "the drag moved the window to $mx,$my, not 300,171"
above() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# "Stay on TOP" is the menu's first item.
e2e_open_popup $((mx + 50)) $((my + 100)) tindlewick >/dev/null || e2e_fail "no context menu"
xdotool key Down Return
e2e_wait_for 5 above || e2e_fail "\"Stay on TOP\" did not put the window above the others"
# The lock file names the server's pid.
xvfb=$(tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock")
kill "$xvfb"
check "the program ended by itself after the X server did" e2e_wait_exit "$pid" 10
check "the status says the display was lost (3, was ${E2E_STATUS:-none})" test "${E2E_STATUS:-}" = 3
check "the file holds the dragged place and the option" \
  e2e_stored_all "$file" 300 171 0 0 0 1 0

# --- Wayland: the file removed, then the compositor ends -----------------------
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  e2e_skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
runtime="$out-runtime"
rm -rf "$runtime" && mkdir -p -m 700 "$runtime"
socket="tindlewick-lost-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --width=640 \
  --height=480 --idle-time=0 --socket="$socket" --no-config >"$out.weston.log" 2>&1 &
weston_pid=$!
e2e_pids+=("$weston_pid")
e2e_wait_for 10 test -S "$runtime/$socket" || e2e_fail "weston could not start (see $out.weston.log)"
(
  unset DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_CONFIG_HOME="$config"
  exec "$prog" >"$out.wayland.log" 2>"$out.wayland.err"
) &
pid=$!
e2e_pids+=("$pid")
# The program reads the file at start; once it says what Wayland cannot do,
# its window is up.
started() { grep -q 'cannot keep' "$out.wayland.err"; }
e2e_wait_for 20 started || e2e_fail "the program did not start on Wayland (see $out.wayland.err)"
rm -f "$file"
kill "$weston_pid"
check "the program ended by itself after the compositor did" e2e_wait_exit "$pid" 10
check "the status says the display was lost (3, was ${E2E_STATUS:-none})" test "${E2E_STATUS:-}" = 3
check "the file is written again, with the place and the option it read" \
  e2e_stored_all "$file" 300 171 0 0 0 1 0
[ "$failures" = 0 ] || exit 1
echo "PASS: X server and compositor gone: the program stored its values and ended with status 3"
