#!/usr/bin/env bash
# What a screen reader learns about the clock: every window and control says
# what it is in Japanese, with the right role; the mode buttons are radio
# buttons whose down one reads as "checked", the alarm bell a check box that
# reads "checked" while armed; no layout name (Form1, Edit2, SpeedButton4...)
# is in any name or description, and the focus sink reads as the message
# line; a screen reader's "activate" presses a mode button and arms the bell;
# the border lines are no controls and are not offered at all.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_begin --own-bus --display --atspi "$prog"
config="$E2E_OUT/accessibility-config"
out="$E2E_OUT/accessibility"
rm -rf "$config" && mkdir -p "$config"
atspi() { /usr/bin/python3 "$here/atspi_read.py" "$@" 2>>"$out.atspi.err"; }

XDG_CONFIG_HOME="$config" "$prog" >"$out.log" 2>"$out.err" &
pid=$!
e2e_pids+=("$pid")
e2e_wait_window '^TindleWick$' 20 >/dev/null || e2e_fail "the main window did not appear"
failures=0
reads() { [ "$(atspi --describe TindleWick "$1")" = "$2" ]; }
expect() { # expect <id> <role|name|description|checked>: waits up to 5 s
  e2e_wait_for 5 reads "$1" "$2" || {
    echo "FAILED: $1 reads '$(atspi --describe TindleWick "$1")', not '$2'" >&2
    failures=$((failures + 1))
  }
}

expect 時計 "frame|時計||-"
expect 時計/メッセージ "text|メッセージ||-"
expect 時計/日付時刻モード "radio button|日付時刻モード||checked"
expect 時計/カウントダウンモード "radio button|カウントダウンモード||-"
expect 時計/記念日モード "radio button|記念日モード||-"
expect 時計/挨拶モード "radio button|挨拶モード||-"
expect 時計/アラーム "check box|アラーム||-"
expect 時計/閉じる "push button|閉じる||-"
expect 時計/巻き上げ "push button|巻き上げ||-"
expect 時計/時計の絵 "graphic|時計の絵||-"

# The three border lines: neither named nor offered, as nothing else is a separator.
tree=$(atspi --list TindleWick)
grep -q "日付時刻モード" <<<"$tree" || e2e_fail "the accessible tree could not be listed"
offered=$(grep -E "^separator\|" <<<"$tree")
[ -z "$offered" ] || {
  echo "FAILED: decorations offered to screen readers: $offered" >&2
  failures=$((failures + 1))
}

# No layout name anywhere, and the focus sink is a status line with the
# message line's text as its name.
layout_names=$(grep -E "Form[0-9]|Edit[0-9]|SpeedButton|Label[0-9]|Image[0-9]|Shape|Button1|Grid1|hyouji|kouho|ura|alH|alM|till|Aisatu" <<<"$tree")
[ -z "$layout_names" ] || {
  echo "FAILED: layout names read out: $layout_names" >&2
  failures=$((failures + 1))
}
message=$(atspi TindleWick メッセージ)
sink_reads() { atspi --list TindleWick | grep -qxF "status bar|$(atspi TindleWick メッセージ)|"; }
expect_sink() {
  e2e_wait_for 5 sink_reads || {
    echo "FAILED: no status line reads the message line '$message'" >&2
    failures=$((failures + 1))
  }
}
expect_sink

# A screen reader's "activate" on the greeting button puts it down and the
# date/time button up, as a click does.
atspi --press TindleWick 時計/挨拶モード >/dev/null || {
  echo "FAILED: could not activate SpeedButton1" >&2
  failures=$((failures + 1))
}
expect 時計/挨拶モード "radio button|挨拶モード||checked"
expect 時計/日付時刻モード "radio button|日付時刻モード||-"

# The dialogs: the bell arms the alarm (it reads checked) and opens the alarm
# dialog; the countdown button changes the mode and opens the countdown dialog.
atspi --press TindleWick 時計/アラーム >/dev/null
expect 時計/アラーム "check box|アラーム||checked"
expect アラーム設定 "dialog|アラーム設定||-"
expect アラーム設定/アラームの時 "text|アラームの時||-"
expect アラーム設定/アラームの分 "text|アラームの分||-"
expect アラーム設定/セット "push button|セット||-"
expect アラーム設定/解除 "push button|解除||-"
atspi --press TindleWick 時計/カウントダウンモード >/dev/null
expect 時計/カウントダウンモード "radio button|カウントダウンモード||checked"
expect 時計/挨拶モード "radio button|挨拶モード||-"
expect 時計/アラーム "check box|アラーム||checked"
expect カウントダウン設定 "dialog|カウントダウン設定||-"
expect カウントダウン設定/設定時間（分） "text|設定時間（分）||-"
expect カウントダウン設定/スタート "push button|スタート||-"

kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures accessible names, roles or states are wrong"
echo "PASS: windows, fields and buttons read by name, role and state; no layout names; the sink reads the message line"
