#!/usr/bin/env bash
# SIGINT, SIGHUP and SIGTERM end the program with status 0 and store what a
# close stores, with the main window up and while a start-up error box is open.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
env --default-signal=INT true 2>/dev/null || e2e_skip "env cannot reset signal dispositions"
e2e_begin --wm "$prog"
config="$E2E_OUT/signals-config"
file="$config/brannowelt/VARNE.json"
out="$E2E_OUT/signals"

failures=0
# prepare <json>: a fresh settings file with that content.
prepare() {
  rm -rf "$config" && mkdir -p "$config" && mkdir -m 700 "$config/brannowelt"
  (umask 077 && printf '%s\n' "$1" >"$file")
}
# start <run name>: starts the program, its signals as a terminal leaves them
# (a script's background job would otherwise ignore SIGINT); sets pid.
start() {
  XDG_CONFIG_HOME="$config" env --default-signal=INT,HUP,TERM "$prog" \
    >"$out.$1.log" 2>"$out.$1.err" &
  pid=$!
  e2e_pids+=("$pid")
}
# The error box bears the program's title too; it is the dialog among them.
error_box() {
  local id
  for id in $(xdotool search --onlyvisible --name '^TindleWick$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
      { echo "$id"; return 0; }
  done
  return 1
}
no_failure_on_stderr() { ! grep -q '^tindlewick:' "$out.$1.err"; }

# The stored place has the window off the 1024-pixel screen: it comes up at
# the right edge, 1024 - 99, and only a save stores that place.
good='{"l": 3000, "t": 40, "tancolor": 255, "tyoucolor": 65280, "byoucolor": 16711680, "top": 1, "realmode": 1}'
# A wrong-typed hour hand colour: the place is read before it and kept, the
# rest stays at the initial values when the box comes up.
wrong='{"l": 3000, "t": 40, "tancolor": "red", "tyoucolor": 65280, "byoucolor": 16711680, "top": 1, "realmode": 1}'

for signal in INT HUP TERM; do
  # --- The main window up ---------------------------------------------------
  run="$signal.window"
  prepare "$good"
  start "$run"
  if win=$(e2e_wait_window '^TindleWick$' 20); then
    read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"
    check "$run: the window is at $wx,$wy ${ww}x$wh, not 925,40 99x168" \
      test "$wx $wy $ww $wh" = "925 40 99 168"
    check "$run: the file changed before the signal" test "$(e2e_stored "$file" l)" = 3000
    kill -"$signal" "$pid"
    check "$run: SIG$signal did not end the program with status 0" e2e_ends_with_zero "$pid" 5
    check "$run: the file does not hold the window's values" \
      e2e_stored_all "$file" 925 40 255 65280 16711680 1 1
    check "$run: a save failure on stderr: $(cat "$out.$run.err")" no_failure_on_stderr "$run"
  else
    check "$run: the main window did not appear" false
    kill -KILL "$pid" 2>/dev/null
  fi

  # --- A start-up error box open --------------------------------------------
  run="$signal.box"
  prepare "$wrong"
  start "$run"
  if box=$(e2e_wait_for 20 error_box); then
    check "$run: another window is up beside the start-up box" \
      test "$(xdotool search --onlyvisible --name '^TindleWick$')" = "$box"
    check "$run: the file changed before the signal" grep -q '"tancolor": *"red"' "$file"
    kill -"$signal" "$pid"
    check "$run: SIG$signal did not end the program with status 0" e2e_ends_with_zero "$pid" 5
    check "$run: the file does not hold the values of the moment" e2e_stored_all "$file" 925 40 0 0 0 0 0
    check "$run: a save failure on stderr: $(cat "$out.$run.err")" no_failure_on_stderr "$run"
  else
    check "$run: the start-up error box did not appear" false
    kill -KILL "$pid" 2>/dev/null
  fi
done

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (logs in $E2E_OUT)"
echo "PASS: SIGINT, SIGHUP and SIGTERM end the program with 0 and save, also during a start-up box"
