#!/usr/bin/env bash
# What the Orca screen reader says, step by step, as a user drives the clock
# with the mouse: the window's name and the message line when the clock
# starts or its title strip is clicked (the focus sink reads as that line),
# "not checked" and "checked" for Stay on TOP in the menu, the message line
# again after the menu, a mode button's name and new state when it is
# clicked, and the dialogs as dialogs by their names. No layout name (Form1,
# Edit2, SpeedButton4...) is ever said. Orca runs with its own AT-SPI bus, a
# fresh home and no speech synthesizer; its debug log holds what it says.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --own-bus --faketime --wm "$prog"
[ -x /usr/libexec/at-spi-bus-launcher ] || e2e_skip "at-spi2-core is not installed"
# Orca's modules, found without importing them (which would start a bus).
/usr/bin/python3 -c 'import importlib.util, sys
sys.exit(0 if importlib.util.find_spec("orca") else 1)' || e2e_skip "orca is not installed"
out="$E2E_OUT/screen-reader"
rm -rf "$out" && mkdir -p "$out/home" "$out/config" "$out/data" "$out/cache" "$out/clock"
export HOME="$out/home" XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" \
  XDG_CACHE_HOME="$out/cache" GSETTINGS_BACKEND=memory
log="$out/orca.log"
report="$out/speech.txt"
: >"$report"

bus_up() {
  /usr/bin/python3 -c 'import dbus, sys
sys.exit(0 if dbus.SessionBus().name_has_owner("org.a11y.Bus") else 1)' 2>/dev/null
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/bus.log" 2>&1 &
e2e_pids+=("$!")
e2e_wait_for 10 bus_up || e2e_fail "the accessibility bus did not start"
e2e_start_atspi

/usr/bin/python3 "$here/orca_run.py" "$log" >"$out/orca.out" 2>&1 &
e2e_pids+=("$!")
e2e_wait_for 30 grep -q "ORCA: Starting ATSPI registry" "$log" 2>/dev/null ||
  e2e_fail "Orca did not start (see $out/orca.out)"

# What Orca said since line <mark> of its log, one utterance a line.
spoken_since() {
  tail -n "+$(($1 + 1))" "$log" | sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'[[{].*$/\1/p"
}
# Orca ends an utterance with a full stop unless it ends with a mark already.
said() { spoken_since "$1" | grep -qxF -e "$2" -e "$2."; }
failures=0
step_mark=0
step_name=""
# step <what the user does>: speech from here on belongs to that step.
step() {
  [ -z "$step_name" ] || report_step
  step_name=$1
  step_mark=$(wc -l <"$log")
}
report_step() {
  { echo "## $step_name"; spoken_since "$step_mark" | sed 's/^/  /'; } >>"$report"
}
# expect_said <utterance...>: each is said in this step (waits up to 10 s each).
expect_said() {
  local text
  for text in "$@"; do
    e2e_wait_for 10 said "$step_mark" "$text" || {
      echo "FAILED: $step_name: Orca did not say '$text'; it said:" >&2
      spoken_since "$step_mark" | sed 's/^/  /' >&2
      failures=$((failures + 1))
    }
  done
}

# click_at <x> <y>: a click whose press Orca has taken in before the release.
# Orca hears the mouse apart from the program; a press it takes in only
# after the dialog the click opens is up makes it take that dialog for the
# window it was in already, and it would not name it (a hand's click is
# never as quick as a busy Orca is slow).
presses_seen() { grep -c "^^^^^^ PROCESS OBJECT EVENT mouse:button:1p" "$log"; }
click_at() {
  local before
  before=$(presses_seen)
  xdotool mousemove "$1" "$2" mousedown 1
  e2e_wait_for 10 test_more_presses "$before" || echo "Orca did not take in a press" >&2
  xdotool mouseup 1
}
test_more_presses() { [ "$(presses_seen)" -gt "$1" ]; }

# The clock's wall clock stands still, so the message line reads one time.
XDG_CONFIG_HOME="$out/clock" LD_PRELOAD=$E2E_FAKETIME_LIB FAKETIME='2027-01-02 10:55:00' \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog" >"$out/clock.log" 2>"$out/clock.err" &
pid=$!
e2e_pids+=("$pid")
message_line() { /usr/bin/python3 "$here/atspi_read.py" TindleWick メッセージ 2>>"$out/atspi.err"; }
# The focus sink as Orca reads it: the message line, as a status line.
time_line="01/02 AM 10:55. statusbar"
greeting_shown() { [ "$(message_line)" != "01/02 AM 10:55." ] && [ -n "$(message_line)" ]; }

step "starts the clock"
win=$(e2e_wait_window '^TindleWick$' 20) || e2e_fail "the main window did not appear"
expect_said "時計 frame" "$time_line"
read -r x y _ <<<"$(e2e_window_geometry "$win")"

step "clicks its title strip"
# Held, or openbox is left in a window move that holds the keyboard.
xdotool mousemove $((x + 40)) $((y + 9)) mousedown 1
sleep 0.3
xdotool mouseup 1
expect_said "時計 frame" "$time_line"

menu_at() { # opens the window's menu on the picture and goes Down to the first item
  e2e_open_popup $((x + 50)) $((y + 100)) tindlewick >/dev/null || e2e_fail "the menu did not open"
  xdotool key Down
}
step "opens the menu, Down"
menu_at
expect_said "Stay on TOP check box not checked"

step "chooses Stay on TOP"
xdotool key Return
expect_said "時計" "$time_line"

step "opens the menu again, Down"
menu_at
expect_said "Stay on TOP check box checked"

step "Escape"
xdotool key Escape
expect_said "時計" "$time_line"

step "clicks the greeting mode button"
click_at $((x + 12)) $((y + 155))
# The focus stays on the sink, which reads the message line's new text.
e2e_wait_for 10 greeting_shown || e2e_fail "the greeting button changed no message"
expect_said "notification 挨拶モード オン" "notification $(message_line)"
time_line="$(message_line) statusbar"

step "clicks the bell"
click_at $((x + 31)) $((y + 155))
expect_said "notification アラーム オン" "アラーム設定 dialog" "アラームの時 text"

step "closes the alarm dialog with its Set button"
xdotool key Tab Tab space
expect_said "時計 frame" "$time_line"

step "clicks the countdown mode button"
click_at $((x + 69)) $((y + 155))
expect_said "notification カウントダウンモード オン" "カウントダウン設定 dialog" "設定時間（分） text"
report_step

layout_names=$(spoken_since 0 |
  grep -E "Form[0-9]|Edit[0-9]|SpeedButton|Label[0-9]|Image[0-9]|Shape|Grid1|hyouji|Aisatu")
[ -z "$layout_names" ] || {
  echo "FAILED: Orca said layout names: $layout_names" >&2
  failures=$((failures + 1))
}

cat "$report"
kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures things Orca should have said it did not (log: $log)"
echo "PASS: Orca reads the clock, its menu toggles, its mode buttons and its dialogs by name and state"
