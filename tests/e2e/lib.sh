# Shared helpers for the end-to-end scripts: a private Xvfb display, a window
# manager, waiting for windows, screenshots. Source it; it cleans up on exit.
set -u

E2E_OUT="${TW_BINARY_DIR:-$(pwd)}/e2e-out"
mkdir -p "$E2E_OUT"
e2e_pids=()

e2e_cleanup() {
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null; done
}
trap e2e_cleanup EXIT

# A test that cannot run here skips (77); under CI=true it has failed.
e2e_skip() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $* (a skip is a failure under CI)" >&2
    exit 1
  fi
  echo "SKIPPED: $*" >&2
  exit 77
}

# e2e_own_session_bus: runs the calling script again on a session bus
# and a runtime folder of its own, so that its accessibility bus (a socket in
# $XDG_RUNTIME_DIR) is not another test's. Call it first.
e2e_own_session_bus() {
  [ -n "${E2E_OWN_SESSION_BUS:-}" ] && return 0
  command -v dbus-run-session >/dev/null || e2e_skip "dbus-run-session is not installed"
  local runtime
  runtime="$E2E_OUT/$(basename "$0" .sh)-runtime"
  rm -rf "$runtime" && mkdir -p -m 700 "$runtime"
  E2E_OWN_SESSION_BUS=1 XDG_RUNTIME_DIR="$runtime" exec dbus-run-session -- "$0" 2>&1
}
e2e_fail() { echo "FAILED: $*" >&2; exit 1; }

# Every wait has a deadline on the wall clock: a count of tries would stretch
# with the time each try takes on a busy machine.
# e2e_now_ms: the wall clock in milliseconds.
e2e_now_ms() {
  local us=${EPOCHREALTIME/[.,]/}
  echo $((us / 1000))
}
# e2e_deadline <seconds>: the wall clock in milliseconds that long from now
# (whole seconds or with a fraction, as 0.5).
e2e_deadline() {
  local whole=${1%%.*} frac=000
  [[ $1 == *.* ]] && frac="${1#*.}000"
  echo $(($(e2e_now_ms) + ${whole:-0} * 1000 + 10#${frac:0:3}))
}
# e2e_before <deadline>: that moment has not come yet.
e2e_before() { [ "$(e2e_now_ms)" -lt "$1" ]; }

# Starts Xvfb on a free display number and exports DISPLAY; skips the test
# (exit 77) with a clear message when Xvfb is missing or cannot start. The
# screen is e2e_screen pixels (WIDTHxHEIGHT, 1024x768 unless set).
e2e_start_xvfb() {
  command -v Xvfb >/dev/null || e2e_skip "Xvfb is not installed"
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # -noreset: without it Xvfb restarts when its last client leaves, and a
    # program connecting just then fails.
    Xvfb ":$n" -screen 0 "${e2e_screen:-1024x768}x24" -nolisten tcp -noreset >"$E2E_OUT/xvfb-$n.log" 2>&1 &
    local pid=$! until
    until=$(e2e_deadline 5)
    while [ ! -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null && e2e_before "$until"; do
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null; then
      e2e_pids+=("$pid")
      export DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null
  done
  e2e_skip "Xvfb could not start (see $E2E_OUT/xvfb-*.log)"
}

e2e_start_openbox() {
  command -v openbox >/dev/null || e2e_fail "openbox is not installed"
  openbox --sm-disable >"$E2E_OUT/$(basename "$0" .sh)-openbox.log" 2>&1 &
  e2e_pids+=("$!")
  # Wait until the window manager owns the screen.
  e2e_wait_for 5 e2e_wm_announced || e2e_fail "openbox did not start"
}
e2e_wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# e2e_wait_window <name regex> [seconds]: prints the first matching window id.
e2e_wait_window() { e2e_wait_for "${2:-10}" e2e_visible_window "$1"; }
# e2e_visible_window <name regex>: prints the first such window, or fails.
e2e_visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }

# e2e_no_window_why <pid> <name regex>: says on stderr what became of a window
# that did not appear: whether its program runs, and any window of that name
# that exists unmapped (as one mapped before the window manager was ready).
e2e_no_window_why() {
  local id
  kill -0 "$1" 2>/dev/null && echo "  the program runs" >&2 || echo "  the program ended" >&2
  for id in $(xdotool search --name "$2" 2>/dev/null); do
    echo "  window $id: $(xwininfo -id "$id" 2>/dev/null | sed -n 's/^ *Map State: //p')" >&2
  done
  echo "  the window manager lists: $(xprop -root _NET_CLIENT_LIST 2>/dev/null)" >&2
}

# e2e_wait_line <file> <text> [count] [seconds]: waits until the file has
# the line at least `count` times (default 1).
e2e_wait_line() {
  e2e_wait_for "${4:-10}" e2e_has_line "$1" "$2" "${3:-1}"
}
e2e_has_line() { [ "$(grep -cx -- "$2" "$1" 2>/dev/null)" -ge "$3" ]; }

# e2e_wait_for <seconds> <command...>: polls the command until it succeeds;
# its last status otherwise.
e2e_wait_for() {
  local until status
  until=$(e2e_deadline "$1")
  shift
  while :; do
    "$@" && return 0
    status=$?
    e2e_before "$until" || return "$status"
    sleep 0.1
  done
}

e2e_screenshot() { import -window root "$E2E_OUT/$1.png" 2>/dev/null; }

# e2e_pixel <image> <x> <y>: prints the pixel as "r,g,b" (0..255 each).
e2e_pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 \
    -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

# e2e_window_geometry <window id>: prints "left top width height" of the
# window on the screen (its client area, decorations excluded).
e2e_window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# e2e_start_atspi: makes sure texts can be read as a screen reader reads
# them (skips the test otherwise) and starts the accessibility bus before the
# program, so that it finds it at once. After e2e_own_session_bus.
e2e_start_atspi() {
  [ -x /usr/lib/at-spi2-core/at-spi-bus-launcher ] || [ -x /usr/libexec/at-spi-bus-launcher ] ||
    e2e_skip "at-spi2-core is not installed"
  /usr/bin/python3 -c "import dbus" 2>/dev/null || e2e_skip "python3-dbus is not installed"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/bin/python3 -c 'import dbus; dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")' ||
    e2e_skip "the accessibility bus does not start"
}

# The programs the scripts drive; set here so that every script names them alike.
prog="${TW_BINARY_DIR:-.}/tindlewick"
render="${TW_BINARY_DIR:-.}/tw_render_expected"

# e2e_begin [options] [needs...]: the start of every script. A need is a
# command that must be installed (the test skips without it) or, named by a
# path, a built program (the test fails without it). Then, in this order:
#   --own-bus   runs the script again on a session bus of its own (first of all)
#   --faketime  finds libfaketime (e2e_find_faketime)
#   --display   a display of the test's own, held for the whole test
#   --screen=WxH   that display's size (1024x768 without it)
#   --wm        the same with openbox, ready to manage new windows
#   --atspi     the accessibility bus, before any program (needs --own-bus)
e2e_begin() {
  local own_bus=0 faketime=0 display=0 wm=0 atspi=0 need
  local needs=()
  for need in "$@"; do
    case $need in
    --own-bus) own_bus=1 ;;
    --faketime) faketime=1 ;;
    --display) display=1 ;;
    --wm) display=1 wm=1 ;;
    --atspi) atspi=1 ;;
    --screen=*) e2e_screen=${need#--screen=} ;;
    --*) e2e_fail "e2e_begin: unknown option $need" ;;
    *) needs+=("$need") ;;
    esac
  done
  # The script takes no arguments of its own.
  [ "$own_bus" = 0 ] || e2e_own_session_bus
  [ "$display" = 0 ] || needs+=(Xvfb xprop xdotool xwininfo)
  [ "$wm" = 0 ] || needs+=(openbox xmessage)
  for need in "${needs[@]}"; do
    if [[ $need == */* ]]; then
      [ -x "$need" ] || e2e_fail "missing $need"
    else
      command -v "$need" >/dev/null || e2e_skip "$need is not installed"
    fi
  done
  [ "$faketime" = 0 ] || e2e_find_faketime
  if [ "$display" = 1 ]; then
    e2e_start_xvfb
    e2e_hold_display
  fi
  if [ "$wm" = 1 ]; then
    e2e_start_openbox
    e2e_wait_wm_ready
  fi
  [ "$atspi" = 0 ] || e2e_start_atspi
}

# e2e_find_faketime: sets E2E_FAKETIME_LIB to libfaketime for LD_PRELOAD;
# skips the test when it is not installed. Start a program with
#   LD_PRELOAD=$E2E_FAKETIME_LIB FAKETIME='2026-12-15 10:10:45' \
#     FAKETIME_DONT_FAKE_MONOTONIC=1 program &
# and its wall clock stands still at that local time while the monotonic
# clock (the event loop's timers) keeps running; $! is the program itself.
e2e_find_faketime() {
  local lib
  # The machine's own library first: a 32-bit one for Wine may stand beside it.
  for lib in "/usr/lib/$(uname -m)-linux-gnu/faketime/libfaketime.so.1" \
    /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
    /usr/local/lib/faketime/libfaketime.so.1; do
    [ -e "$lib" ] && { E2E_FAKETIME_LIB=$lib; return 0; }
  done
  e2e_skip "libfaketime is not installed"
}

# e2e_wait_exit <pid> [seconds]: waits for a child of this shell to end and
# sets E2E_STATUS to its exit status; returns 1 when it still runs after the
# limit. Call it directly, not in $(...), which could not wait for the child.
e2e_wait_exit() {
  e2e_wait_for "${2:-10}" e2e_not kill -0 "$1" 2>/dev/null || return 1
  wait "$1"
  E2E_STATUS=$?
  return 0
}

# e2e_zoom <image> <scale>: writes <image without .png>.x<scale>.png with
# every pixel a square, for looking at the pixels.
e2e_zoom() {
  convert "$1" -filter point -resize "$(($2 * 100))%" "${1%.png}.x$2.png"
}

# e2e_hold_display: makes sure the display is this test's own and keeps one
# client connected to it for the whole test. Call it right after
# e2e_start_xvfb, before any other client.
# - Two tests starting at the same moment can both pick the same free display
#   number; the loser's Xvfb exits, and its test would run on the other's
#   server until that one ends. The lock file names the server's pid.
# - Xvfb resets when its last client disconnects, and a program that connects
#   during the reset fails ("could not connect to display"); a wait loop of
#   xdotool calls before the program is up causes exactly that.
e2e_hold_display() {
  local xvfb lock holder spied
  for _ in 1 2 3 4 5; do
    xvfb=${e2e_pids[-1]}
    # Xvfb writes its lock before it makes its socket, which
    # e2e_start_xvfb waited for: the lock names the winner already.
    lock=$(tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock" 2>/dev/null)
    if [ "$lock" = "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then
      spied="$E2E_OUT/$(basename "$0" .sh)-display-holder.txt"
      xprop -root -spy >"$spied" 2>&1 &
      holder=$!
      e2e_pids+=("$holder")
      # Nothing else connects until the holder has: it prints the root's
      # properties once its connection stands.
      e2e_wait_for 5 test -s "$spied" && kill -0 "$holder" 2>/dev/null && return 0
      e2e_fail "could not hold a connection to $DISPLAY ($(head -c 200 "$spied"))"
    fi
    e2e_start_xvfb
  done
  e2e_skip "no display of this test's own (see $E2E_OUT/xvfb-*.log)"
}

# e2e_wm_state <window id>: prints the window's _NET_WM_STATE atoms, one a line.
e2e_wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr -d ' ' |
    tr ',' '\n' | grep .
}

# e2e_open_popup <x> <y> <class>: releases the right button at x,y and waits
# for a new visible window of that class (a popup menu is a window of its
# own); prints "id left top width height" of it, or returns 1.
e2e_open_popup() {
  local before id
  before=$(xdotool search --onlyvisible --class "$3" 2>/dev/null | sort)
  xdotool mousemove "$1" "$2" click 3
  id=$(e2e_wait_for 3 e2e_new_window "$before" "$3") || return 1
  echo "$id $(e2e_window_geometry "$id")"
}
# e2e_new_window <ids before> <class>: prints a visible window of that class
# not among those before, or fails.
e2e_new_window() {
  comm -13 <(echo "$1") <(xdotool search --onlyvisible --class "$2" 2>/dev/null | sort) |
    head -n 1 | grep .
}

# e2e_wait_wm_ready: waits until the window manager really manages new
# windows. It announces itself well before the end of its start-up, and a
# window mapped in between can stay unmapped for good; so a small probe window
# is mapped (again, if lost) until the manager lists it. Call it after
# e2e_start_openbox.
e2e_wait_wm_ready() {
  command -v xmessage >/dev/null || e2e_skip "xmessage is not installed"
  local probe until lost
  until=$(e2e_deadline 10)
  while e2e_before "$until"; do
    xmessage -title e2e-wm-probe -geometry 60x30+0+0 probe >/dev/null 2>&1 &
    probe=$!
    # A probe is lost once its window has stood unmanaged for a second; how
    # long the probe takes to make its window does not count.
    lost=""
    while e2e_before "$until"; do
      if e2e_wm_lists_windows; then
        kill "$probe" 2>/dev/null
        wait "$probe" 2>/dev/null
        # Let the probe leave the list, so it plays no part in the test.
        e2e_wait_for 1 e2e_not e2e_wm_lists_windows
        return 0
      fi
      if [ -z "$lost" ]; then
        xdotool search --name '^e2e-wm-probe$' >/dev/null 2>&1 && lost=$(e2e_deadline 1)
      else
        e2e_before "$lost" || break
      fi
      sleep 0.05
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
  done
  e2e_fail "the window manager does not take on new windows"
}
e2e_wm_lists_windows() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 0x; }
e2e_not() { ! "$@"; }

# check <condition text> <test command...>: records a failure in `failures`
# and goes on, so that one fault does not hide the others.
check() {
  local what=$1
  shift
  "$@" || {
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  }
}

# e2e_seconds_since <ms>: the time since then, as seconds with two decimals.
e2e_seconds_since() {
  local ms=$(($(e2e_now_ms) - $1))
  printf '%d.%02d' $((ms / 1000)) $((ms % 1000 / 10))
}

# e2e_stored <file> <name>: the integer value of that name in a settings file.
e2e_stored() { grep -o "\"$2\": *-\?[0-9]*" "$1" | head -n 1 | sed 's/.*: *//'; }
# e2e_stored_all <file> <l> <t> <tancolor> <tyoucolor> <byoucolor> <top> <realmode>:
# the file holds all seven values; says which differ.
e2e_stored_all() {
  local file=$1 name want got ok=0
  shift
  for name in l t tancolor tyoucolor byoucolor top realmode; do
    want=$1 && shift
    got=$(e2e_stored "$file" "$name")
    [ "$got" = "$want" ] || {
      echo "  $name is '$got', want $want" >&2
      ok=1
    }
  done
  return $ok
}

# e2e_drag <window id> <dx> <dy>: drags the clock's title strip (40,9 in the
# window) by dx, dy in small steps, as a hand would.
e2e_drag() {
  local x y step
  read -r x y _ <<<"$(e2e_window_geometry "$1")"
  xdotool mousemove $((x + 40)) $((y + 9)) mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + 40 + $2 * step / 5)) $((y + 9 + $3 * step / 5))
    sleep 0.1
  done
  xdotool mouseup 1
}

# e2e_quit <window id>: "QUIT", the last item of the clock's context menu
# (opened on the picture); returns 1 when the menu does not open.
e2e_quit() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$1")"
  e2e_open_popup $((x + 50)) $((y + 100)) tindlewick >/dev/null || return 1
  xdotool key Up Return
}

# e2e_ends_with_zero <pid> <seconds>: the program ends by itself with exit
# status 0; killed and reported otherwise.
e2e_ends_with_zero() {
  if e2e_wait_exit "$1" "$2"; then
    [ "$E2E_STATUS" = 0 ] || {
      echo "  exit status $E2E_STATUS" >&2
      return 1
    }
  else
    echo "  still running after $2 s" >&2
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 1
  fi
}

# e2e_strip_drawn <window id>: the main window shows its title strip, so it
# has painted; what a screenshot of it shows before then is not the clock's.
e2e_strip_drawn() {
  local x y shot="$E2E_OUT/$(basename "$0" .sh)-strip.png"
  read -r x y _ <<<"$(e2e_window_geometry "$1")"
  import -window root -crop "99x19+$x+$y" +repage "$shot" 2>/dev/null &&
    [ "$(compare -metric AE "$shot" "${TW_SOURCE_DIR:?}/src/resources/title.png" null: 2>&1)" = 0 ]
}

# e2e_wait_second_window <window id> [seconds]: prints the id of another
# visible window titled as the program (an error box, a second copy's window)
# once there is one.
e2e_wait_second_window() { e2e_wait_for "${2:-10}" e2e_second_window "$1"; }
e2e_second_window() {
  xdotool search --onlyvisible --name '^TindleWick$' 2>/dev/null | grep -vx "$1" | head -n 1 | grep .
}

# e2e_error_box_says <text>: an open error box of the program shows that
# text, as a screen reader reads it (needs e2e_start_atspi).
e2e_error_box_says() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_read.py" --list TindleWick 2>/dev/null |
    grep -qxF "label|$1|"
}

# e2e_shown <window id>: a visible window titled as the program has that id.
e2e_shown() { xdotool search --onlyvisible --name '^TindleWick$' 2>/dev/null | grep -qx "$1"; }
e2e_not_shown() { ! e2e_shown "$1"; }

# e2e_close_error_box <box id>: presses the box's OK button (Return) and waits until it is gone.
e2e_close_error_box() {
  xdotool windowactivate --sync "$1" key Return 2>/dev/null || xdotool key Return
  e2e_wait_for 3 e2e_not_shown "$1"
}

# e2e_x_dpi <dpi>: the X server's Xft.dpi resource, as `xrdb -merge` leaves it
# in the root window's RESOURCE_MANAGER; Qt takes its screen scale from it
# (dpi / 96, rounded by the program's policy) when it starts. Any other
# resources there are replaced: the display is the test's own.
e2e_x_dpi() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1
"
}
