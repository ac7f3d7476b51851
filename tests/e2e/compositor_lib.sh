# A real Wayland compositor, headless, with XWayland, as a desktop session has
# it (WAYLAND_DISPLAY and DISPLAY both set), and the checks of the clock on it.
# Source it after lib.sh and polling.sh.
#
# Everything of the session runs as one unprivileged user, as a desktop
# session does: KWin and sway refuse root (or KWin its file capability) here,
# and KWin's XWayland lets in only its own user.

# cl_begin <name>: a fresh session folder (runtime, home, config) and a
# session bus of its own in it. Under root it first prepares the folder and
# runs the calling script again as nobody (call it first).
cl_begin() {
  cl_name=$1
  cl_dir="$E2E_OUT/compositor-$1"
  if [ -z "${CL_SESSION_USER:-}" ]; then
    rm -rf "$cl_dir" && mkdir -p "$cl_dir/runtime" "$cl_dir/home" "$cl_dir/config/brannowelt"
    chmod 700 "$cl_dir/runtime"
    if [ "$(id -u)" = 0 ]; then
      command -v setpriv >/dev/null || e2e_skip "setpriv is not installed"
      chown -R 65534:65534 "$cl_dir"
      CL_SESSION_USER=nobody exec setpriv --reuid 65534 --regid 65534 --clear-groups -- "$0"
    fi
  fi
  # Nothing of the caller's session leaks in.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM SWAYSOCK DBUS_SESSION_BUS_ADDRESS
  export HOME="$cl_dir/home" XDG_RUNTIME_DIR="$cl_dir/runtime" XDG_CONFIG_HOME="$cl_dir/config"
  export XDG_SESSION_TYPE=wayland
  dbus-daemon --session --nofork --address="unix:path=$cl_dir/runtime/bus" \
    >"$cl_dir/dbus.log" 2>&1 &
  e2e_pids+=("$!")
  e2e_wait_for 10 test -S "$cl_dir/runtime/bus" || e2e_skip "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$cl_dir/runtime/bus"
  cl_socket="tindlewick-$1-$$"
}

# cl_session_env <file>: exports WAYLAND_DISPLAY, DISPLAY, XAUTHORITY and
# SWAYSOCK as the compositor gave them to a program it started (an `env`
# dump); the Wayland socket is the one named at the start unless it says.
cl_session_env() {
  local name value
  export WAYLAND_DISPLAY="$cl_socket"
  for name in WAYLAND_DISPLAY DISPLAY XAUTHORITY SWAYSOCK; do
    value=$(sed -n "s/^$name=//p" "$1")
    [ -n "$value" ] && export "$name=$value"
  done
  true
}
cl_has_env() { grep -q '^DISPLAY=.' "$1" 2>/dev/null; }
# cl_x_ready: the X server answers and a window manager runs on it.
cl_x_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# cl_start_mutter: GNOME's compositor; its log names the X display, and its
# XWayland wants the auth file it writes.
cl_start_mutter() {
  command -v mutter >/dev/null || e2e_skip "mutter is not installed"
  mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display="$cl_socket" \
    >"$cl_dir/compositor.log" 2>&1 &
  cl_compositor=$!
  e2e_pids+=("$cl_compositor")
  e2e_wait_for 20 grep -q 'Using public X11 display' "$cl_dir/compositor.log" ||
    e2e_skip "mutter did not start XWayland (see $cl_dir/compositor.log)"
  local display auth
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$cl_dir/compositor.log")
  auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  printf 'DISPLAY=%s\nXAUTHORITY=%s\n' "$display" "$auth" >"$cl_dir/session.env"
  cl_session_env "$cl_dir/session.env"
  e2e_wait_for 20 cl_x_ready || e2e_skip "mutter's XWayland does not answer on $DISPLAY"
}

# cl_xwayland_of <pid>: the display of the XWayland that process started.
cl_xwayland_of() {
  local child
  for child in $(pgrep -P "$1"); do
    tr '\0' '\n' <"/proc/$child/cmdline" 2>/dev/null | grep -x -m 1 ':[0-9]*' && return 0
  done
  return 1
}

# cl_start_kwin: KDE Plasma's compositor, from a copy of its binary without
# the file capability; its XWayland lets its own user in without an auth file.
cl_start_kwin() {
  command -v kwin_wayland >/dev/null || e2e_skip "kwin_wayland is not installed"
  cp /usr/bin/kwin_wayland "$cl_dir/kwin_wayland"
  "$cl_dir/kwin_wayland" --virtual --xwayland --socket "$cl_socket" --width 1280 \
    --height 800 >"$cl_dir/compositor.log" 2>&1 &
  cl_compositor=$!
  e2e_pids+=("$cl_compositor")
  local display
  display=$(e2e_wait_for 20 cl_xwayland_of "$cl_compositor") ||
    e2e_skip "KWin did not start XWayland (see $cl_dir/compositor.log)"
  printf 'DISPLAY=%s\n' "$display" >"$cl_dir/session.env"
  cl_session_env "$cl_dir/session.env"
  e2e_wait_for 20 cl_x_ready || e2e_skip "KWin's XWayland does not answer on $DISPLAY"
}

# cl_start_sway: sway on wlroots' headless backend; it hands its programs the
# session's environment, which the first of them writes down.
cl_start_sway() {
  command -v sway >/dev/null || e2e_skip "sway is not installed"
  command -v swaymsg >/dev/null || e2e_skip "swaymsg is not installed"
  cat >"$cl_dir/sway.config" <<CONFIG
xwayland force
output HEADLESS-1 resolution 1280x800 position 0 0
exec env >"$cl_dir/session.env.part" && mv "$cl_dir/session.env.part" "$cl_dir/session.env"
CONFIG
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$cl_dir/sway.config" >"$cl_dir/compositor.log" 2>&1 &
  cl_compositor=$!
  e2e_pids+=("$cl_compositor")
  e2e_wait_for 20 cl_has_env "$cl_dir/session.env" ||
    e2e_skip "sway did not start (see $cl_dir/compositor.log)"
  cl_session_env "$cl_dir/session.env"
  e2e_wait_for 20 cl_x_ready || e2e_skip "sway's XWayland does not answer on $DISPLAY"
}

# --- The clock on the session ---------------------------------------------

# cl_start_clock: the clock with a place stored (300,200) and "Stay on TOP"
# on; sets cl_pid and cl_win.
cl_start_clock() {
  echo '{"l": 300, "t": 200, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0, "top": 1, "realmode": 0}' \
    >"$XDG_CONFIG_HOME/brannowelt/VARNE.json"
  "$prog" >"$cl_dir/clock.log" 2>"$cl_dir/clock.err" &
  cl_pid=$!
  e2e_pids+=("$cl_pid")
  cl_win=$(e2e_wait_window '^TindleWick$' 20) || {
    e2e_no_window_why "$cl_pid" '^TindleWick$'
    e2e_fail "the clock's window did not appear on $cl_name (stderr: $(cat "$cl_dir/clock.err"))"
  }
}

# cl_platform: the Qt platform plugin the clock loaded.
cl_platform() { grep -o 'libq\(xcb\|wayland[a-z-]*\)\.so' "/proc/$cl_pid/maps" | sort -u | tr '\n' ' '; }
cl_place() { e2e_window_geometry "$cl_win" | cut -d' ' -f1,2; }
cl_at() { [ "$(cl_place)" = "$1 $2" ]; }
cl_state_has() { e2e_wm_state "$cl_win" | grep -qx "$1"; }

# cl_above_after_other: an X11 window opened and activated after the clock
# (over its place) does not cover it: the clock stays above it in the
# compositor's stacking order.
cl_above_after_other() {
  xmessage -geometry 300x300+250+150 "another window" >/dev/null 2>&1 &
  cl_other_pid=$!
  e2e_pids+=("$cl_other_pid")
  cl_other=$(e2e_wait_window '^xmessage$') || {
    echo "  the other window did not appear" >&2
    return 1
  }
  xdotool windowactivate "$cl_other" 2>/dev/null
  e2e_wait_for 5 e2e_active "$cl_other" || echo "  the other window did not become active" >&2
  e2e_wait_for 5 cl_listed "$cl_other" || {
    echo "  the other window is not in the stacking order" >&2
    return 1
  }
  cl_above "$cl_win" "$cl_other" || {
    echo "  stacking, bottom to top: $(e2e_stacking | tr '\n' ' '); clock $cl_win, other $cl_other" >&2
    return 1
  }
}
cl_listed() { e2e_stacking | grep -qx "$1"; }
# cl_above <upper> <lower>: the first window stacks above the second.
cl_above() {
  local order
  order=$(e2e_stacking | grep -n -x -e "$1" -e "$2")
  [ "$(echo "$order" | tail -n 1 | cut -d: -f2)" = "$1" ] && [ "$(echo "$order" | wc -l)" = 2 ]
}
cl_close_other() {
  kill "$cl_other_pid" 2>/dev/null
  wait "$cl_other_pid" 2>/dev/null
}

# cl_alarm_dialog: the bell button opens the alarm dialog; prints its
# "left top width height".
cl_alarm_dialog() {
  local x y dlg
  read -r x y _ <<<"$(e2e_window_geometry "$cl_win")"
  xdotool mousemove $((x + 31)) $((y + 155)) click 1 mousemove $((x + 600)) $((y + 400))
  dlg=$(e2e_wait_window '^Dialog$' 10) || return 1
  e2e_window_geometry "$dlg"
}
# cl_close_dialog: Disable (the alarm was off) closes the alarm dialog.
cl_close_dialog() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$(e2e_visible_window '^Dialog$')")"
  xdotool mousemove $((x + 40)) $((y + 80)) click 1
  e2e_wait_for 5 e2e_not e2e_visible_window '^Dialog$' >/dev/null
}

# cl_menu_at_pointer: a right-click on the picture opens the context menu with
# its corner at the pointer; closes it again.
cl_menu_at_pointer() {
  local x y popup id mx my
  read -r x y _ <<<"$(e2e_window_geometry "$cl_win")"
  popup=$(e2e_open_popup $((x + 50)) $((y + 100)) tindlewick) || {
    echo "  no menu opened" >&2
    return 1
  }
  read -r id mx my _ <<<"$popup"
  xdotool key Escape
  e2e_wait_for 3 e2e_not sh -c "xdotool search --onlyvisible --class tindlewick | grep -qx $id"
  [ "$mx $my" = "$((x + 50)) $((y + 100))" ] || {
    echo "  the menu opened at $mx,$my, the pointer was at $((x + 50)),$((y + 100))" >&2
    return 1
  }
}

# cl_quit_stores <left> <top>: QUIT from the menu ends the clock with status 0
# and stores that place.
cl_quit_stores() {
  local file="$XDG_CONFIG_HOME/brannowelt/VARNE.json"
  e2e_quit "$cl_win" || {
    echo "  the menu did not open" >&2
    return 1
  }
  e2e_ends_with_zero "$cl_pid" 10 || return 1
  [ "$(e2e_stored "$file" l) $(e2e_stored "$file" t)" = "$1 $2" ] || {
    echo "  stored $(e2e_stored "$file" l),$(e2e_stored "$file" t), not $1,$2" >&2
    return 1
  }
}

# cl_check_x11_desktop: the checks on a compositor that lets X11 windows keep
# their place and stay above (mutter, KWin); counts failures in `failures`.
# A script may define cl_compositor_checks to check more while the clock runs.
# cl_strip_as_on_x11: the clock's window, taken from the X server, shows the
# title strip picture exactly; keeps $cl_dir/clock.png.
cl_strip_as_on_x11() {
  import -window "$cl_win" "$cl_dir/clock.png" 2>/dev/null &&
    convert "$cl_dir/clock.png" -crop 99x19+0+0 +repage "$cl_dir/strip.png" &&
    [ "$(compare -metric AE "$cl_dir/strip.png" "${TW_SOURCE_DIR:?}/src/resources/title.png" \
      null: 2>&1)" = 0 ]
}

cl_check_x11_desktop() {
  cl_start_clock
  check "runs on X11 through XWayland (loaded: $(cl_platform))" test "$(cl_platform)" = "libqxcb.so "
  check "comes back at its stored place 300,200 (is at $(cl_place))" e2e_wait_for 5 cl_at 300 200
  # Drawn as on X11: the title strip is the picture, pixel for pixel; the
  # window is kept for a person to look at.
  check "shows its title strip as on X11" e2e_wait_for 10 cl_strip_as_on_x11
  check "asks to stay above (state: $(e2e_wm_state "$cl_win" | tr '\n' ' '))" \
    cl_state_has _NET_WM_STATE_ABOVE
  check "has no taskbar entry (state: $(e2e_wm_state "$cl_win" | tr '\n' ' '))" \
    cl_state_has _NET_WM_STATE_SKIP_TASKBAR
  check "stays above a window activated after it" cl_above_after_other
  cl_close_other
  local dialog
  if dialog=$(cl_alarm_dialog); then
    check "the alarm dialog opens 70 left and 30 above the clock, at 230,170 (is at $dialog)" \
      test "$(echo "$dialog" | cut -d' ' -f1,2)" = "230 170"
    check "Disable closes the alarm dialog" cl_close_dialog
  else
    check "the bell button opens the alarm dialog" false
  fi
  # What the compositor alone can tell, while the clock runs.
  [ "$(type -t cl_compositor_checks)" != function ] || cl_compositor_checks
  check "the context menu opens at the pointer" cl_menu_at_pointer
  check "QUIT ends with status 0 and stores 300,200" cl_quit_stores 300 200
  check "nothing on stderr (said: $(tr '\n' ' ' <"$cl_dir/clock.err"))" test ! -s "$cl_dir/clock.err"
}
