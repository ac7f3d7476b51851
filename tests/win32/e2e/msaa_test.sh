#!/usr/bin/env bash
# The Windows program as a screen reader reads it through MSAA under Wine:
# the main window's client object holds the picture, the mode buttons, the
# bell, the title strip and its marks and the message line, each with its
# MSAA role, Japanese name, states, value, default action and place, and no
# description: no layout name is read anywhere; the focus sink is a status
# bar named by the message line, renamed as the line changes; a point
# finds the control under it; the default action of a mode button changes the
# mode, and a reader listening out of context hears both buttons' state
# changes; the bell's opens the alarm dialog, which is announced as shown; the
# dialogs and the event list's cells read as they should.
# (Wine's IAccessible proxy loses text answers across processes; the client
# reads texts through IDispatch, see msaa_client.cpp.)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session msaa
w32_start

# tree_holds <title> <line...>: the window's tree holds each of these lines
# (id|role|name|states|value|action|x,y,w,h|description; "*" for any value);
# the last tree stays in $out/tree-<title>.txt.
tree_holds() {
  local title=$1 line
  shift
  w32_msaa tree "$title" >"$out/tree-$title.txt" || return 1
  for line in "$@"; do
    grep -qxF -- "$line" "$out/tree-$title.txt" && continue
    # A value that changes by itself (the clock's message line) is matched by its pattern.
    [[ $line == *'|*|'* ]] && grep -qx -- "$(sed 's/[][\.^$]/\\&/g; s/|\*|/|.*|/' <<<"$line")" \
      "$out/tree-$title.txt" && continue
    return 1
  done
}
expect_tree() { # expect_tree <what> <title> <line...>: waits up to 10 s
  local what=$1
  shift
  w32_wait_for 10 tree_holds "$@" || check "$what (see $out/tree-$1.txt)" false
}
# no_layout_names <title>: no name or description in the window's tree is a
# layout's name (Form1, Edit2, SpeedButton4...). (A hidden field's text may
# be its layout's: hidden, it is read by no one.)
no_layout_names() {
  w32_msaa tree "$1" >"$out/tree-$1.txt" || return 1
  ! cut -d'|' -f1,3,8 "$out/tree-$1.txt" |
    grep -E "Form[0-9]|Edit[0-9]|SpeedButton|Label[0-9]|Image[0-9]|Shape|Grid1|hyouji|Aisatu|Button1|BitBtn|alH|alM|till"
}

# --- The main window: roles (MSAA's numbers), names, states, places ------------
expect_tree "the main window's objects read wrong" TindleWick \
  '時計|10|時計|focusable|||0,0,99,168|' \
  '時計の絵|40|時計の絵|-|||0,19,99,125|' \
  '挨拶モード|45|挨拶モード|focusable||check|3,146,18,18|' \
  'アラーム|44|アラーム|focusable||check|22,146,18,18|' \
  '記念日モード|45|記念日モード|focusable||check|41,146,18,18|' \
  'カウントダウンモード|45|カウントダウンモード|focusable||check|60,146,18,18|' \
  '日付時刻モード|45|日付時刻モード|checked,focusable||check|79,146,18,18|' \
  'タイトルバー|40|タイトルバー|-|||0,0,99,19|' \
  '閉じる|43|閉じる|focusable||press|5,5,11,11|' \
  '巻き上げ|43|巻き上げ|focusable||press|83,5,11,11|' \
  'メッセージ|42|メッセージ|readonly|*|10,31,79,12|'
# The border lines are no objects; no layout name is read.
check "a decoration is offered to readers" w32_not grep -qE '[|](0,124,1,50|98,108,1,60|0,167,100,1)[|]' \
  "$out/tree-TindleWick.txt"
check "layout names are read in the main window" no_layout_names TindleWick
message=$(grep '^メッセージ|' "$out/tree-TindleWick.txt" | cut -d'|' -f5)
check "the message line's value '$message' is not the date and time" \
  grep -qE '^[0-9]{2}/[0-9]{2} [AP]M ' <<<"$message"
# The focus sink: a status bar (23) named by the message line, with the focus.
sink_reads() {
  tree_holds TindleWick "$1|23|$1|focused,focusable,readonly|||24,224,49,20|" &&
    w32_focus_is TindleWick "$1"
}
check "the focus sink does not read as the message line '$message'" \
  w32_wait_for 10 sink_reads "$message"
# press <title> <id> [event:id...]: the default action, and the events
# it must bring; what the client heard stays in $out/events.txt.
press() { w32_msaa do "$@" >>"$out/events.txt"; }
hit_is() { [ "$(w32_msaa hit TindleWick "$1" "$2")" = "$3" ]; }
check "the point 31,155 is not the bell" hit_is 31 155 アラーム
check "the point 50,100 is not the picture" hit_is 50 100 時計の絵
check "the point 88,10 is not the close mark" hit_is 88 10 巻き上げ

# --- A mode button's default action, heard out of context -----------------------
# The greeting changes the message line: the sink's name changes with it.
check "the greeting button's default action, its state changes or the sink's new name failed (see $out/msaa.err)" \
  press TindleWick 挨拶モード statechange:挨拶モード statechange:日付時刻モード namechange:#23
expect_tree "the greeting mode is not the checked one after its default action" TindleWick \
  '挨拶モード|45|挨拶モード|checked,focusable||check|3,146,18,18|' \
  '日付時刻モード|45|日付時刻モード|focusable||check|79,146,18,18|'

# --- The bell's default action arms it and shows the alarm dialog -----------------
check "the bell's default action, its state change or the dialog's showing was not heard" \
  press TindleWick アラーム statechange:アラーム show:Dialog
w32_wait_window Dialog >/dev/null || e2e_fail "the alarm dialog did not appear"
expect_tree "the bell does not read as checked" TindleWick \
  'アラーム|44|アラーム|checked,focusable||uncheck|22,146,18,18|'
expect_tree "the alarm dialog's objects read wrong" Dialog \
  'アラーム設定|18|アラーム設定|focusable|||0,0,150,100|' \
  'アラームの時|42|アラームの時|focused,focusable|*|51,44,18,18|' \
  'アラームの分|42|アラームの分|focusable|*|78,44,18,18|' \
  'セット|43|セット|focusable||press|77,72,65,17|' \
  '解除|43|解除|focusable||press|8,72,65,17|'
check "layout names are read in the alarm dialog" no_layout_names Dialog
check "the hour field does not have the focus" w32_wait_for 10 w32_focus_is Dialog アラームの時
check "\"解除\" did not close the dialog" press Dialog 解除 hide:Dialog
check "\"解除\" did not put the bell up" w32_wait_for 10 tree_holds TindleWick \
  'アラーム|44|アラーム|focusable||check|22,146,18,18|'

# --- The countdown dialog (left open), and the event list's cells ------------------
check "the countdown button's default action failed" \
  press TindleWick カウントダウンモード statechange:カウントダウンモード show:Form3
expect_tree "the countdown dialog's objects read wrong" Form3 \
  'カウントダウン設定|18|カウントダウン設定|focusable|||0,0,150,100|' \
  '設定時間（分）|42|設定時間（分）|focused,focusable|*|77,45,20,18|' \
  'スタート|43|スタート|focusable||press|80,72,54,17|'
check "layout names are read in the countdown dialog" no_layout_names Form3
check "the context menu did not open for \"Own Events\"" w32_menu_choose 4
w32_wait_window Form4 >/dev/null || e2e_fail "the event editor did not appear"
grid=自分の記念日の一覧
expect_tree "the event editor's objects read wrong" Form4 \
  '記念日の設定|18|記念日の設定|focusable|||0,0,150,100|' \
  "$grid|24|$grid|focused,focusable|||8,27,134,49|" \
  "$grid/1|25|イベント|readonly|イベント||9,28,74,14|" \
  "$grid/2|25|月/日|readonly|月/日||84,28,40,14|" \
  "$grid/3|29|お正月|focused,focusable,selected|お正月||9,43,74,14|" \
  "$grid/4|29|1/1|focusable|1/1||84,43,40,14|" \
  "$grid/13|29||focusable,invisible|||0,0,0,0|" \
  'OK|43|OK|focusable||press|88,77,54,17|'
check "layout names are read in the event editor" no_layout_names Form4
check "the focus is not on the event list's first cell" w32_focus_is Form4 "$grid/3"
check "\"OK\" did not hide the event editor" press Form4 OK hide:Form4

w32_quit
w32_finish "the main window, the alarm and countdown dialogs and the event list read by role," \
  "name, state, value and place; default actions pressed the buttons, heard as WinEvents"
