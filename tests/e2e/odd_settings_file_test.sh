#!/usr/bin/env bash
# Odd things at the settings path, on a real X server. A FIFO, a link to a
# device and a folder are neither read nor replaced: the clock starts at once
# on its defaults, says so once on stderr, and "QUIT" brings up the error box
# while the thing stays what it was. A link stays a link: a dangling one gets
# its target created private, a link to a file has its target saved with its
# mode kept.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
[ -c /dev/zero ] || e2e_skip "no /dev/zero"
e2e_begin --own-bus --wm --atspi "$prog" mkfifo
config="$E2E_OUT/odd-settings-config"
folder="$config/brannowelt"
file="$folder/VARNE.json"
elsewhere="$E2E_OUT/odd-settings-elsewhere"
target="$elsewhere/kept-settings.json"
out="$E2E_OUT/odd-settings"
failures=0

# The cases: what is put at the path, and how to see that it is still there.
setup_fifo() { mkfifo "$file"; }
still_fifo() { test -p "$file"; }
setup_device() { ln -s /dev/zero "$file"; }
still_device() { test -L "$file" && [ "$(readlink "$file")" = /dev/zero ]; }
setup_folder() { mkdir "$file" && touch "$file/inside"; }
still_folder() { test -d "$file" && test -f "$file/inside"; }
setup_dangling() { ln -s "$target" "$file"; }
setup_link() {
  (umask 077 && echo '{"l": 320, "t": 60, "tancolor": 255, "tyoucolor": 32768, "byoucolor": 16711680, "top": 1, "realmode": 1}' >"$target")
  chmod 640 "$target"
  ln -s "$target" "$file"
}
still_link() { test -L "$file" && [ "$(readlink "$file")" = "$target" ]; }

# The program's own lines on stderr (Qt's warnings aside).
own_lines() { grep '^tindlewick: ' "$1"; }
at() { [ "$(e2e_window_geometry "$win" | cut -d' ' -f1,2)" = "$1 $2" ]; }

# start_case <case>: a fresh path with the case's thing at it, the program
# started on it; sets pid and win, returns 1 when no window comes.
start_case() {
  local started
  rm -rf "$config" "$elsewhere" && mkdir -p "$folder" "$elsewhere"
  "setup_$1"
  started=$(e2e_now_ms)
  XDG_CONFIG_HOME="$config" "$prog" >"$out.$1.log" 2>"$out.$1.err" &
  pid=$!
  e2e_pids+=("$pid")
  # A program stuck on what is at the path never shows its window; a slow
  # start (a busy core, the sanitizers) may take as long as in the other
  # scripts, which give the window 20 s.
  win=$(e2e_wait_window '^TindleWick$' 20) || {
    check "$1: no window within 20 s (the program $(kill -0 "$pid" 2>/dev/null && echo hangs || echo ended))" false
    kill -KILL "$pid" 2>/dev/null
    return 1
  }
  echo "$1: the window appeared $(e2e_seconds_since "$started") s after the start"
}

# refused <case> <the path named on stderr>
refused() {
  local name=$1 named=$2 closed left top notice
  start_case "$name" || return
  read -r left top _ <<<"$(e2e_window_geometry "$win")"
  check "$name: the window opened at $left,$top, not at its default place 200,121" \
    test "$left $top" = "200 121"

  e2e_quit "$win" || check "$name: the right button on the picture opened no menu" false
  closed=$(e2e_now_ms)
  if e2e_wait_second_window "$win" 5 >/dev/null; then
    echo "$name: the error box appeared $(e2e_seconds_since "$closed") s after \"QUIT\""
    check "$name: the box does not say \"'l' の設定に失敗しました.\"" \
      e2e_wait_for 3 e2e_error_box_says "'l' の設定に失敗しました."
  else
    check "$name: no error box within 5 s of \"QUIT\"" false
  fi
  check "$name: the program ended after the refused save" kill -0 "$pid"
  check "$name: it is no longer what it was after \"QUIT\"" "still_$name"
  # SIGTERM saves too, and is refused as well; the program ends all the same,
  # with the status that says its values were lost.
  kill -TERM "$pid"
  ends_unsaved() { e2e_wait_exit "$pid" 5 && [ "$E2E_STATUS" = 1 ]; }
  check "$name: SIGTERM did not end the program with status 1 (was ${E2E_STATUS:-running})" \
    ends_unsaved
  check "$name: it is no longer what it was after SIGTERM" "still_$name"

  notice="tindlewick: 設定ファイル $named は通常のファイルではないため読み書きしません"
  check "$name: stderr does not say once \"$notice\": $(own_lines "$out.$name.err")" \
    test "$(grep -cxF "$notice" "$out.$name.err")" = 1
  check "$name: files were left beside it: $(ls -A "$folder")" \
    test -z "$(find "$folder" -mindepth 1 -maxdepth 1 ! -name VARNE.json ! -name VARNE.json.lock)"
}

# saved <case> <mode of the target> <left> <top> <tancolor> <tyoucolor>
# <byoucolor> <top> <realmode>: the window opens at left,top; moved, its new
# place and the other five values are saved in the target.
saved() {
  local name=$1 mode=$2 want_left=$3 want_top=$4 closed left top
  shift 4
  start_case "$name" || return
  e2e_wait_for 3 at "$want_left" "$want_top"
  read -r left top _ <<<"$(e2e_window_geometry "$win")"
  check "$name: the window opened at $left,$top, not $want_left,$want_top" \
    test "$left $top" = "$want_left $want_top"
  # Moved, so that the save has something new to store.
  e2e_drag "$win" 80 60
  e2e_wait_for 3 at $((left + 80)) $((top + 60)) ||
    check "$name: the drag did not move the window by 80,60" false
  read -r left top _ <<<"$(e2e_window_geometry "$win")"

  e2e_quit "$win" || check "$name: the right button on the picture opened no menu" false
  closed=$(e2e_now_ms)
  check "$name: \"QUIT\" did not end the program with status 0" e2e_ends_with_zero "$pid" 5
  echo "$name: the program ended $(e2e_seconds_since "$closed") s after \"QUIT\""
  check "$name: the link is no longer the same link" still_link
  check "$name: the target does not hold the new place and the options" \
    e2e_stored_all "$target" "$left" "$top" "$@"
  check "$name: the target's mode is $(stat -c %a "$target"), not $mode" \
    test "$(stat -c %a "$target")" = "$mode"
  check "$name: files were left beside the target: $(ls -A "$elsewhere")" \
    test "$(ls -A "$elsewhere")" = "$(basename "$target")"
  check "$name: stderr has the program's lines: $(own_lines "$out.$name.err")" \
    test -z "$(own_lines "$out.$name.err")"
}

# case|how it goes|its arguments, separated by "|"
cases=(
  "fifo|refused|$file"
  "device|refused|/dev/zero"
  "folder|refused|$file"
  "dangling|saved|600|200|121|0|0|0|0|0"
  "link|saved|640|320|60|255|32768|16711680|1|1"
)
for row in "${cases[@]}"; do
  IFS='|' read -r -a field <<<"$row"
  "${field[1]}" "${field[0]}" "${field[@]:2}"
done

[ "$failures" = 0 ] || e2e_fail "$failures checks failed (logs in $E2E_OUT)"
echo "PASS: a FIFO, a device and a folder are left alone with an error box; links stay links and are saved"
