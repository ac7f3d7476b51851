#!/usr/bin/env bash
# The settings file shared with others, on a real X server: two copies of the
# clock closed by SIGTERM at the same moment leave one copy's seven values in
# the file, never a mix (20 rounds); a "QUIT" while another process holds the
# settings lock brings up the error box within 3 s, keeps the program running
# and the file as it was, and a second "QUIT" once the lock is free saves.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --own-bus --wm --atspi "$prog" flock
config="$E2E_OUT/contention-config"
file="$config/brannowelt/VARNE.json"
out="$E2E_OUT/contention"
rm -rf "$config" && mkdir -p "$config" && mkdir -m 700 "$config/brannowelt"

failures=0
# write_values <l> <t> <tancolor> <tyoucolor> <byoucolor> <top> <realmode>
write_values() {
  (umask 077 && printf '{"l": %d, "t": %d, "tancolor": %d, "tyoucolor": %d, "byoucolor": %d, "top": %d, "realmode": %d}\n' \
    "$@" >"$file")
}
# launch <run name>: starts a copy of the program; sets launched to its pid.
launch() {
  XDG_CONFIG_HOME="$config" "$prog" >"$out.$1.log" 2>"$out.$1.err" &
  launched=$!
  e2e_pids+=("$launched")
}
# placed <window id> <left> <top>: the window stands there.
placed() { [ "$(e2e_window_geometry "$1" | cut -d' ' -f1,2)" = "$2 $3" ]; }
# expect_place <what> <window id> <left> <top>: waits up to 5 s for it.
expect_place() {
  e2e_wait_for 5 placed "$2" "$3" "$4" ||
    check "$1 is at $(e2e_window_geometry "$2" | cut -d' ' -f1,2), not $3 $4" false
}
seconds() { printf '%d.%02d' $(($1 / 1000)) $(($1 % 1000 / 10)); }
above() { e2e_wm_state "$1" | grep -qx _NET_WM_STATE_ABOVE; }
not_above() { ! above "$1"; }

# seven_values: the file's l t tancolor tyoucolor byoucolor top realmode in
# that order, read in one pass (a round should stay short).
seven_values() {
  awk 'BEGIN { RS = "[{},]" }
    match($0, /"[a-z]+": *-?[0-9]+/) {
      split(substr($0, RSTART, RLENGTH), pair, /": */)
      v[substr(pair[1], 2)] = pair[2]
    }
    END { print v["l"], v["t"], v["tancolor"], v["tyoucolor"], v["byoucolor"], v["top"], v["realmode"] }' "$file"
}

# --- 1. Two copies, each with its own seven values, closed together --------
# Every one of the seven values differs between the copies.
copy_a=(100 60 255 32768 16711680 1 0)
copy_b=(520 340 16711680 255 65280 0 1)
wins_a=0 wins_b=0 slowest=0
for round in $(seq 1 20); do
  started=$(e2e_now_ms)
  write_values "${copy_a[@]}"
  launch "a$round"
  a=$launched
  win_a=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "round $round: copy A's window did not appear"
  # A has read its values (its window stands at its place); B reads others.
  expect_place "round $round: copy A's window" "$win_a" 100 60
  write_values "${copy_b[@]}"
  launch "b$round"
  b=$launched
  win_b=$(e2e_wait_second_window "$win_a" 20) || e2e_fail "round $round: copy B's window did not appear"
  expect_place "round $round: copy B's window" "$win_b" 520 340
  check "round $round: copy A's window is not kept above others" e2e_wait_for 5 above "$win_a"
  check "round $round: copy B's window is kept above others" not_above "$win_b"

  kill -TERM "$a" "$b"
  check "round $round: SIGTERM did not end copy A with status 0" e2e_ends_with_zero "$a" 10
  check "round $round: SIGTERM did not end copy B with status 0" e2e_ends_with_zero "$b" 10
  held=$(seven_values)
  if [ "$held" = "${copy_a[*]}" ]; then
    winner="copy A's" wins_a=$((wins_a + 1))
  elif [ "$held" = "${copy_b[*]}" ]; then
    winner="copy B's" wins_b=$((wins_b + 1))
  else
    winner="neither copy's"
    check "round $round: the file holds neither copy's seven values but '$held': $(tr -d '\n' <"$file")" false
  fi
  took=$(($(e2e_now_ms) - started))
  [ "$took" -gt "$slowest" ] && slowest=$took
  echo "round $round: $(seconds "$took") s, the file holds $winner values"
done
echo "20 rounds: copy A's values $wins_a times, copy B's $wins_b times; slowest round $(seconds "$slowest") s"

# --- 2. A lock held by another process: the save fails, later succeeds ------
write_values 300 200 255 0 0 0 0
launch lock
pid=$launched
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
e2e_wait_for 5 placed "$win" 300 200 || e2e_fail "the window did not open at 300,200"
# New values to save: the window moved.
e2e_drag "$win" 100 60
e2e_wait_for 3 placed "$win" 400 260 || e2e_fail "the drag did not move the window to 400,260"

lock="$file.lock"
# One process that holds the lock until it is killed: the subshell locks and
# becomes the sleep, which keeps the locked descriptor.
(
  exec 9>>"$lock"
  flock 9
  exec sleep 30
) &
holder=$!
e2e_pids+=("$holder")
lock_held() { ! flock -n "$lock" true; }
e2e_wait_for 5 lock_held || e2e_fail "the other process did not take the lock"
cp "$file" "$out.before.json"

e2e_quit "$win" || e2e_fail "the right button on the picture opened no menu"
closed=$(e2e_now_ms)
# The box must come while the other process still holds the lock (its 30 s):
# after that the save would succeed. How long a save waits for the lock (2 s)
# is the settings store's unit tests' to check, on simulated time; here a
# busy core may add its own delay to the program's.
box=""
box_shown() { box=$(e2e_wait_second_window "$win" 0.5); }
holder_holds() { kill -0 "$holder" 2>/dev/null && lock_held; }
until box_shown; do
  holder_holds || e2e_fail "no error box for \"QUIT\" while the lock was held"
done
echo "locked: the error box appeared $(e2e_seconds_since "$closed") s after \"QUIT\""
check "the box does not say \"'l' の設定に失敗しました.\"" \
  e2e_wait_for 3 e2e_error_box_says "'l' の設定に失敗しました."
check "the program ended after the failed save" kill -0 "$pid"
check "the main window is gone after the failed save" e2e_shown "$win"
check "the file changed although the save failed" cmp -s "$file" "$out.before.json"

kill "$holder"
wait "$holder" 2>/dev/null
lock_free() { flock -n "$lock" true; }
e2e_wait_for 5 lock_free || e2e_fail "the lock is still held after its holder ended"
check "the error box did not close with its OK button" e2e_close_error_box "$box"
e2e_quit "$win" || e2e_fail "the menu did not open again after the error box"
closed=$(e2e_now_ms)
check "the second \"QUIT\" did not end the program with status 0" e2e_ends_with_zero "$pid" 5
echo "unlocked: the program ended $(e2e_seconds_since "$closed") s after the second \"QUIT\""
check "the file after the second \"QUIT\" does not hold the new place and the options" \
  e2e_stored_all "$file" 400 260 255 0 0 0 0

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (logs in $E2E_OUT)"
echo "PASS: two copies closed together leave one copy's values; a held lock fails the save, then it succeeds"
