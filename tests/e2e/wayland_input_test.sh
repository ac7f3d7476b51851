#!/usr/bin/env bash
# The clock on Wayland alone, with real input through the compositor:
# weston's RDP backend takes the mouse and keys of an RDP client (xfreerdp on
# an X display that only the client uses; the program has no DISPLAY). What
# the program asks of the compositor is read from its protocol trace
# (WAYLAND_DEBUG=1):
# - the right-click menu is a popup of the clicked window, anchored at the
#   click in that window's coordinates, and the compositor puts it there;
# - each dialog's toplevel has the main window as its parent;
# - a drag of the title strip moves the window (the compositor's move) and
#   QUIT stores the place read at start, which Wayland never tells.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --display "$prog" weston xfreerdp openssl ss import convert
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  e2e_skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"
ls /usr/lib/*/libweston-*/rdp-backend.so >/dev/null 2>&1 || e2e_skip "weston has no RDP backend"

out="$E2E_OUT/wayland_input"
runtime="$out-runtime"
config="$out-config"
rm -rf "$runtime" && mkdir -p -m 700 "$runtime"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
  -keyout "$out.key" -out "$out.crt" >/dev/null 2>&1 || e2e_fail "openssl made no certificate"
export XDG_RUNTIME_DIR="$runtime"
socket="tindlewick-$$"
# listening <port>: something takes connections on that port.
listening() { ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }
dead() { ! kill -0 "$1" 2>/dev/null; }
up() { listening "$1" && test -S "$runtime/$socket"; }
# weston_settled: this weston either ended or takes connections.
weston_settled() { dead "$weston_pid" || up "$port"; }
# A free port: the first one where this weston comes up.
weston_pid=""
for port in $(seq 13400 13499); do
  listening "$port" && continue
  weston --backend=rdp-backend.so --width=640 --height=480 --address=127.0.0.1 --port="$port" \
    --rdp-tls-cert="$out.crt" --rdp-tls-key="$out.key" --socket="$socket" --no-config \
    --idle-time=0 >"$out.weston.log" 2>&1 &
  weston_pid=$!
  e2e_pids+=("$weston_pid")
  e2e_wait_for 10 weston_settled
  if ! dead "$weston_pid" && up "$port"; then break; fi
  kill "$weston_pid" 2>/dev/null
  weston_pid=""
done
[ -n "$weston_pid" ] || e2e_skip "weston's RDP backend could not start (see $out.weston.log)"

# The client shows the whole 640 x 480 desktop one to one. Without its
# codecs the colours come through nearly as painted: close enough to find
# the clock by its navy.
xfreerdp /v:127.0.0.1:"$port" /cert:ignore /u:tw /p:tw /size:640x480 /bpp:32 -nsc -rfx -gfx \
  >"$out.rdp.log" 2>&1 &
e2e_pids+=("$!")
view=$(e2e_wait_window '^FreeRDP' 20) || e2e_fail "the RDP client shows no window (see $out.rdp.log)"
read -r vx vy _ <<<"$(e2e_window_geometry "$view")"
# A compositor point on the X display of the client.
point() { xdotool mousemove $((vx + $1)) $((vy + $2)); }
e2e_wait_line "$out.weston.log" ".*xf_peer_activate.*" 1 10 ||
  e2e_fail "the RDP client did not connect (see $out.rdp.log, $out.weston.log)"

failures=0
# start <run>: the program on a place saved on X11; sets pid, trace, main_tl,
# main_surface.
start() {
  rm -rf "$config" && mkdir -p "$config/brannowelt"
  echo '{"l": 300, "t": 200, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0, "top": 1, "realmode": 0}' \
    >"$config/brannowelt/VARNE.json"
  trace="$out.$1.trace"
  env -u DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" WAYLAND_DISPLAY="$socket" \
    WAYLAND_DEBUG=1 "$prog" >"$out.$1.log" 2>"$trace" &
  pid=$!
  e2e_pids+=("$pid")
  e2e_wait_for 20 toplevel_titled TindleWick >/dev/null ||
    e2e_fail "$1: no main window (see $trace)"
  main_tl=$(toplevel_titled TindleWick)
  main_surface=$(surface_of "$main_tl")
  e2e_wait_for 20 shown || e2e_fail "$1: the clock is not on the desktop (see $out.png)"
  locate
}
# toplevel_titled <title>: the first xdg_toplevel of the trace with that title.
toplevel_titled() {
  grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$trace" 2>/dev/null | head -n 1 |
    sed 's/\..*//' | grep .
}
# surface_of <xdg_toplevel@N>: its wl_surface, as first made.
surface_of() {
  local xdg
  xdg=$(grep -o "xdg_surface@[0-9]*\.get_toplevel(new id $1)" "$trace" | head -n 1 | sed 's/\..*//')
  grep -o "get_xdg_surface(new id $xdg, wl_surface@[0-9]*)" "$trace" | head -n 1 |
    sed 's/.*, \(wl_surface@[0-9]*\))/\1/'
}
# shown: the client shows the title strip's navy, about where a colour that
# went through the RDP link can be; sets box to its bounds "w h x y".
shown() {
  dead "$pid" && return 1
  import -window root -crop "640x480+$vx+$vy" +repage "$out.png" 2>/dev/null || return 1
  box=$(convert "$out.png" -fuzz 10% -fill black +opaque 'rgb(0,42,80)' -fill white \
    -opaque 'rgb(0,42,80)' -format '%@' info: 2>/dev/null | tr 'x+' '  ')
  read -r bw bh _ <<<"$box"
  [ "${bw:-0}" -gt 50 ] && [ "$bw" -lt 120 ] && [ "${bh:-0}" -gt 100 ] && [ "$bh" -lt 200 ]
}
# entered_at <surface> <count before>: prints "x y" of the pointer's first
# entry into the surface after that many entries, or fails.
entries() { grep -c "wl_pointer@[0-9]*\.enter([0-9]*, $1," "$trace"; }
entered_at() {
  grep "wl_pointer@[0-9]*\.enter([0-9]*, $1," "$trace" | sed -n "$(($2 + 1))p" |
    sed 's/.*, \([0-9]*\)\.[0-9]*, \([0-9]*\)\.[0-9]*)$/\1 \2/' | grep .
}
# point_away: the pointer in the desktop's corner farthest from the clock.
point_away() {
  local bw bh bx by
  read -r bw bh bx by <<<"$box"
  point $((bx + bw / 2 > 320 ? 5 : 635)) $((by + bh / 2 > 240 ? 40 : 475))
}
# locate: where the main window is (wx, wy), exactly: the pointer enters it
# from outside at a point that the screenshot says is in it, and the
# compositor tells the program the point in the window.
locate() {
  local n bw bh bx by at ex ey
  read -r bw bh bx by <<<"$box"
  point_away
  n=$(entries "$main_surface")
  point $((bx + bw / 2)) $((by + bh / 2))
  at=$(e2e_wait_for 5 entered_at "$main_surface" "$n") || e2e_fail "the pointer does not reach the clock"
  read -r ex ey <<<"$at"
  wx=$((bx + bw / 2 - ex)) wy=$((by + bh / 2 - ey))
}
# on_main <x> <y>: the pointer at that point of the main window, once the
# program has seen it there.
on_main() {
  point $((wx + $1)) $((wy + $2))
  e2e_wait_for 5 grep -q "wl_pointer@[0-9]*\.\(enter([0-9]*, $main_surface, \|motion([0-9]*, \)$1\.00000000, $2\.00000000)" "$trace"
}
stop() {
  kill "$pid" 2>/dev/null
  e2e_wait_exit "$pid" 10 || kill -KILL "$pid" 2>/dev/null
}
# last_of <pattern>: the last line of the trace that has it.
last_of() { grep -o "$1" "$trace" | tail -n 1 | grep .; }

# --- The menu opens at the pointer ---------------------------------------------
start menu
on_main 50 100 || e2e_fail "the program did not see the pointer on its window"
xdotool click 3
e2e_wait_for 5 last_of 'xdg_popup@[0-9]*\.configure([-0-9]*, [-0-9]*' >/dev/null ||
  e2e_fail "no menu (see $trace)"
main_xdg=$(grep -o "xdg_surface@[0-9]*\.get_toplevel(new id $main_tl)" "$trace" | head -n 1 | sed 's/\..*//')
check "the menu is a popup of the clicked window ($(last_of 'get_popup(.*)'))" \
  grep -q "get_popup(new id xdg_popup@[0-9]*, $main_xdg, " "$trace"
check "the menu's anchor is the click, 50,100 in the window ($(last_of 'set_anchor_rect(.*)'))" \
  test "$(last_of 'set_anchor_rect(.*)')" = "set_anchor_rect(50, 100, 1, 1)"
check "the compositor put the menu at the click ($(last_of 'xdg_popup@[0-9]*\.configure(.*)'))" \
  bash -c "grep -o 'xdg_popup@[0-9]*\.configure([-0-9]*, [-0-9]*' '$trace' | tail -n 1 |
    grep -q 'configure(50, 100\$'"
stop

# --- The dialogs: the main window is their parent -------------------------------
# One run each: the compositor puts a dialog anywhere, perhaps over the clock.
for case in "Dialog click 31 155" "Form3 click 69 155" "Form4 menu"; do
  read -r title how x y <<<"$case"
  start "$title"
  if [ "$how" = click ]; then
    on_main "$x" "$y" && xdotool click 1
  else
    # "Own Events", the next to last row of the menu.
    on_main 50 100 && xdotool click 3 &&
      e2e_wait_for 5 last_of 'xdg_popup@[0-9]*\.configure(' >/dev/null && xdotool key Up Up Return
  fi
  e2e_wait_for 10 toplevel_titled "$title" >/dev/null || e2e_fail "$title did not open (see $trace)"
  check "$title's parent is the main window ($(last_of 'set_parent(.*)'))" \
    grep -q "$(toplevel_titled "$title")\.set_parent($main_tl)" "$trace"
  stop
done

# --- A drag moves the window and leaves the saved place ------------------------
start drag
read -r _ bh0 bx0 by0 <<<"$box"
# moved_by <dx> <dy>: the client shows the clock that far from where it was
# (its left and bottom edges: the pointer, drawn over the strip, can hide the
# strip's top row).
moved_by() {
  local bh bx by
  shown && read -r _ bh bx by <<<"$box" && [ "$((bx - bx0)) $((by + bh - by0 - bh0))" = "$1 $2" ]
}
on_main 40 9 || e2e_fail "the program did not see the pointer on the title strip"
xdotool mousedown 1
e2e_wait_for 5 grep -q "$main_tl\.move(" "$trace" || check "the press starts the compositor's move" false
# Towards the desktop's middle, so that the window and the pointer stay on it.
dx=$((wx + 50 > 320 ? -60 : 60)) dy=$((wy + 84 > 240 ? -40 : 40))
for step in 1 2 3 4 5; do
  point $((wx + 40 + dx * step / 5)) $((wy + 9 + dy * step / 5))
  e2e_wait_for 5 moved_by $((dx * step / 5)) $((dy * step / 5)) ||
    check "the window follows the pointer (step $step: $box)" false
done
xdotool mouseup 1
# The window went with the pointer: entering again where the press would be
# now, the pointer is on the strip's same point.
point_away
n=$(entries "$main_surface")
wx=$((wx + dx)) wy=$((wy + dy))
point $((wx + 40)) $((wy + 9))
at=$(e2e_wait_for 5 entered_at "$main_surface" "$n")
check "the window moved by $dx,$dy (the pointer came in at ${at:-nothing})" test "$at" = "40 9"
# QUIT, the menu's last row.
on_main 50 100 && xdotool click 3
e2e_wait_for 5 last_of 'xdg_popup@[0-9]*\.configure(' >/dev/null || e2e_fail "no menu after the drag"
xdotool key Up Return
e2e_wait_exit "$pid" 10 || e2e_fail "QUIT did not end the program"
check "ends with status 0 (was $E2E_STATUS)" test "$E2E_STATUS" = 0
saved() { /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(d["l"], d["t"])' \
  "$config/brannowelt/VARNE.json"; }
check "the saved place is the one read at start (saved: $(saved))" test "$(saved)" = "300 200"
check "says once that it cannot stay on top" \
  test "$(grep -c 'cannot keep a window on top' "$out.drag.trace")" = 1
[ "$failures" = 0 ] || e2e_fail "$failures checks failed"
echo "PASS: on weston with input through RDP: the menu at the click, the dialogs' parent, a drag"
