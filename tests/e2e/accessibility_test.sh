#!/usr/bin/env bash
# What a screen reader learns about the clock: every window and control says
# what it is in Japanese, with the right role; the mode buttons are radio
# buttons whose down one reads as "checked", the alarm bell a check box that
# reads "checked" while armed; the layout names stay in the descriptions; a
# screen reader's "activate" presses a mode button and arms the bell; the
# border lines are no controls and are not offered at all.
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

expect Form1 "frame|時計|Form1|-"
expect Form1/Edit1 "text|メッセージ|Edit1|-"
expect Form1/SpeedButton5 "radio button|日付時刻モード|SpeedButton5|checked"
expect Form1/SpeedButton4 "radio button|カウントダウンモード|SpeedButton4|-"
expect Form1/SpeedButton3 "radio button|記念日モード|SpeedButton3|-"
expect Form1/SpeedButton1 "radio button|挨拶モード|SpeedButton1|-"
expect Form1/SpeedButton2 "check box|アラーム|SpeedButton2|-"
expect Form1/Label2 "push button|閉じる|Label2|-"
expect Form1/Label3 "push button|巻き上げ|Label3|-"
expect Form1/hyouji "graphic|時計の絵|hyouji|-"

# The three border lines: neither named nor offered, as nothing else is a separator.
tree=$(atspi --list TindleWick)
grep -q "SpeedButton5" <<<"$tree" || e2e_fail "the accessible tree could not be listed"
offered=$(grep -E "Shape|^separator\|" <<<"$tree")
[ -z "$offered" ] || {
  echo "FAILED: decorations offered to screen readers: $offered" >&2
  failures=$((failures + 1))
}

# A screen reader's "activate" on the greeting button puts it down and the
# date/time button up, as a click does.
atspi --press TindleWick Form1/SpeedButton1 >/dev/null || {
  echo "FAILED: could not activate SpeedButton1" >&2
  failures=$((failures + 1))
}
expect Form1/SpeedButton1 "radio button|挨拶モード|SpeedButton1|checked"
expect Form1/SpeedButton5 "radio button|日付時刻モード|SpeedButton5|-"

# The dialogs: the bell arms the alarm (it reads checked) and opens the alarm
# dialog; the countdown button changes the mode and opens the countdown dialog.
atspi --press TindleWick Form1/SpeedButton2 >/dev/null
expect Form1/SpeedButton2 "check box|アラーム|SpeedButton2|checked"
expect Form2 "dialog|アラーム設定|Form2|-"
expect Form2/Edit1 "text|アラームの時|Edit1|-"
expect Form2/Edit2 "text|アラームの分|Edit2|-"
expect Form2/SpeedButton1 "push button|セット|SpeedButton1|-"
expect Form2/SpeedButton2 "push button|解除|SpeedButton2|-"
atspi --press TindleWick Form1/SpeedButton4 >/dev/null
expect Form1/SpeedButton4 "radio button|カウントダウンモード|SpeedButton4|checked"
expect Form1/SpeedButton1 "radio button|挨拶モード|SpeedButton1|-"
expect Form1/SpeedButton2 "check box|アラーム|SpeedButton2|checked"
expect Form3 "dialog|カウントダウン設定|Form3|-"
expect Form3/Edit1 "text|設定時間（分）|Edit1|-"
expect Form3/SpeedButton1 "push button|スタート|SpeedButton1|-"

kill "$pid" && e2e_wait_exit "$pid" || e2e_fail "the program did not end on SIGTERM"
[ "$failures" = 0 ] || e2e_fail "$failures accessible names, roles or states are wrong"
echo "PASS: windows, fields and buttons read by name, role and state; layout names in the descriptions"
