#!/usr/bin/env bash
# The Windows program under Wine from the keyboard alone, as a screen reader's
# user drives it: Tab moves the focus through the mode bar, the bell and the
# title strip's marks (read through MSAA); Shift+F10 opens the window's menu;
# the bell, Space, 7, Tab, 5, Tab to Set and Space store 7 and 5 and leave the
# bell down (a field the focus enters has its text selected, so typing
# replaces it); the countdown button, Space, 1, Tab to Start and Space start a
# countdown in the message line; the menu's Own Events, row 6 typed and OK
# pressed by Space store the row; the menu's QUIT ends the program.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session keyboard
w32_start
# The mouse stays out of the way: nothing below is clicked. The keyboard goes
# to the main window as a window manager would give it on start.
xdotool mousemove 600 700
xdotool windowfocus "$win"
foreground() { [ "$(w32_probe window "$1" | cut -d' ' -f8)" = 1 ]; }
w32_wait_for 10 foreground TindleWick || e2e_fail "the main window did not take the keyboard"

expect() { # expect <what> <command...>: waits up to 10 s for the command to hold
  local what=$1
  shift
  w32_wait_for 10 "$@" || check "$what" false
}
# tab_to <title> <id>: one Tab, then MSAA finds the focus on that control.
tab_to() {
  xdotool key Tab
  expect "Tab does not move the focus to $1/$2 (it is on '$(w32_msaa focus "$1")')" \
    w32_focus_is "$1" "$2"
}
# menu_key: Shift+F10 opens the context menu, a new window of the program's; sets menu_id.
menu_key() {
  local before
  before=$(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort)
  xdotool key shift+F10
  new_menu() {
    menu_id=$(comm -13 <(echo "$before") \
      <(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort) | head -n 1)
    [ -n "$menu_id" ]
  }
  w32_wait_for 10 new_menu
}
# mode_checked <name>: MSAA reads that button of the main window as checked.
mode_checked() { w32_msaa tree TindleWick | grep -qE "^$1\|4[45]\|[^|]*\|checked[,|]"; }

# --- Tab through the buttons, wrapping round --------------------------------
for id in 挨拶モード アラーム 記念日モード カウントダウンモード 日付時刻モード 閉じる 巻き上げ \
  挨拶モード; do
  tab_to TindleWick "$id"
done
xdotool key shift+Tab
expect "Shift+Tab does not go back to the roll-up mark" w32_focus_is TindleWick 巻き上げ

# --- Shift+F10 opens the menu; Escape closes it --------------------------------
menu_key || e2e_fail "Shift+F10 opened no menu"
xdotool key Escape
expect "Escape does not close the menu" w32_menu_closed

# --- The alarm: the bell, Space, 7, Tab, 5, Tab to Set, Space -----------------
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect "the focus is not on the bell" w32_focus_is TindleWick アラーム
xdotool key space
w32_wait_window Dialog 20 >/dev/null || e2e_fail "Space on the bell opened no alarm dialog"
expect "the alarm dialog does not take the keyboard" foreground Dialog
expect "the hour field does not have the focus" w32_focus_is Dialog アラームの時
xdotool type 7
xdotool key Tab
expect "Tab does not move to the minute field" w32_focus_is Dialog アラームの分
xdotool type 5
tab_to Dialog セット
xdotool key space
expect "Space on Set does not close the dialog" w32_gone Dialog
expect "the hour 7 and the minute 5 are not stored (see $out/registry.txt)" \
  w32_reg_holds almji=7 almfun=5
expect "the bell is not down" mode_checked アラーム

# --- A countdown: the hourglass, Space, 1, Tab to Start, Space -----------------
expect "the main window does not take the keyboard back" foreground TindleWick
expect "the bell does not keep the focus" w32_focus_is TindleWick アラーム
xdotool key Tab Tab
expect "the focus is not on the countdown button" w32_focus_is TindleWick カウントダウンモード
xdotool key space
w32_wait_window Form3 20 >/dev/null || e2e_fail "Space on the countdown button opened no dialog"
expect "the countdown dialog does not take the keyboard" foreground Form3
xdotool type 1
tab_to Form3 スタート
xdotool key space
expect "Space on Start does not close the dialog" w32_gone Form3
counting() {
  w32_text_is TindleWick 30 36 -
  [[ $last_text =~ ^あと[0-9]+分[0-9]+秒です$ ]]
}
expect "the message line does not count down (it reads '$last_text')" counting
expect "the countdown mode is not on" mode_checked カウントダウンモード

# --- The event list: Own Events from the menu, row 6, OK by Space -------------
expect "the main window does not take the keyboard back after the countdown" foreground TindleWick
menu_key || e2e_fail "Shift+F10 opened no menu the second time"
# Own Events is the entry above QUIT, the last one.
xdotool key Up Up Return
w32_wait_window Form4 20 >/dev/null || e2e_fail "Own Events opened no editor"
expect "the editor does not take the keyboard" foreground Form4
expect "the focus is not on the first row" w32_focus_is Form4 自分の記念日の一覧/3
xdotool key Down Down Down Down Down
expect "five Downs do not reach row 6" w32_focus_is Form4 自分の記念日の一覧/13
xdotool type --delay 60 "Trip"
xdotool key Return
tab_to Form4 OK
xdotool key space
expect "Space on OK does not close the editor" w32_gone Form4

# --- QUIT from the menu: the row is stored with the rest -----------------------
expect "the main window does not take the keyboard back after the editor" foreground TindleWick
menu_key || e2e_fail "Shift+F10 opened no menu for QUIT"
xdotool key Up Return
if w32_wait_exit "$pid" 30; then
  check "QUIT ended the program with status $E2E_STATUS, not 0" test "$E2E_STATUS" = 0
else
  check "the program still runs 30 s after QUIT" false
fi
check "the registry does not hold almji=7, almfun=5 and event6=Trip (see $out/registry.txt)" \
  w32_reg_holds almji=7 almfun=5 event6=Trip

w32_finish "Tab through the buttons, Shift+F10's menu, the alarm, a countdown and an event row" \
  "set from the keyboard alone"
