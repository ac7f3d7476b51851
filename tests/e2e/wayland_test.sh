#!/usr/bin/env bash
# The clock on a Wayland compositor (weston's headless backend) with no X11 at
# all: it starts on Qt's Wayland platform by itself, shows its window, says
# once on stderr what Wayland cannot do (stay on top, stay off the taskbar),
# keeps the place saved on X11 and ends cleanly. Skipped where weston or Qt's Wayland plugin is missing or
# weston cannot start.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin "$prog" weston weston-screenshooter convert
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  e2e_skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"

out="$E2E_OUT/wayland"
runtime="$out-runtime"
config="$out-config"
rm -rf "$runtime" "$config" && mkdir -p -m 700 "$runtime" && mkdir -p "$config/brannowelt"
# A place saved on X11; Wayland never tells the program where its window is.
# Stay on top is on, so the main window asks for it from the start (the
# dialogs, which always do, get their windows only when first shown).
echo '{"l": 300, "t": 200, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0, "top": 1, "realmode": 0}' \
  >"$config/brannowelt/VARNE.json"
export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY QT_QPA_PLATFORM
socket="tindlewick-$$"
# --debug lets the screenshot client in; pixman paints into memory.
weston --backend=headless-backend.so --use-pixman --width=640 --height=480 --idle-time=0 \
  --socket="$socket" --no-config --debug >"$out.weston.log" 2>&1 &
e2e_pids+=("$!")
e2e_wait_for 10 test -S "$runtime/$socket" || e2e_skip "weston could not start (see $out.weston.log)"
export WAYLAND_DISPLAY="$socket"

XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")

# shown: a screenshot of the compositor has the title strip's navy.
shown() {
  kill -0 "$pid" 2>/dev/null || return 1
  rm -f "$runtime"/wayland-screenshot-*.png
  (cd "$runtime" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$runtime"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] && cp "$shot" "$out.png" &&
    [ "$(convert "$out.png" -fill white +opaque 'rgb(0,42,80)' -fill black -opaque 'rgb(0,42,80)' \
      -negate -format '%[fx:int(mean*w*h+.5)]' info:)" -gt 500 ]
}
e2e_wait_for 20 shown || {
  kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended: $(cat "$out.err")"
  e2e_fail "no window on the compositor (see $out.png, $out.err)"
}
failures=0
check "running on Wayland, not X11" test "$(grep -c -i 'xcb' "$out.err")" = 0
check "says once that it cannot stay on top" \
  test "$(grep -c 'cannot keep a window on top' "$out.err")" = 1
check "says once that it cannot stay off the taskbar" \
  test "$(grep -c 'cannot keep the clock off the taskbar' "$out.err")" = 1
kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
check "ends with status 0 (was $E2E_STATUS)" test "$E2E_STATUS" = 0
saved() { /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(d["l"], d["t"])' \
  "$config/brannowelt/VARNE.json"; }
check "the saved place is kept, not 0,0 (saved: $(saved))" test "$(saved)" = "300 200"
[ "$failures" = 0 ] || e2e_fail "$failures checks failed (stderr: $(cat "$out.err"))"
echo "PASS: shown on weston's headless Wayland with no X11; stderr: $(tr '\n' ' ' <"$out.err")"
