#!/usr/bin/env bash
# The countdown dialog of the Windows program under Wine, on the real clock:
# the hourglass shows it above the main window; "1" typed and Enter start a
# one-minute countdown and close it; the message line in the balloon counts
# down second by second (read as a screen reader reads it) and ends with the
# date and time again and the date/time button down; "QUIT" stores the minutes.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session countdown_dialog
w32_start
w32_button hourglass-up 60
w32_button datetime-down 79
# The message line (10,31 79 x 12) as a screen reader reads it.
message_line() { w32_text TindleWick 40 36; }
date_text='^[01][0-9]/[0-3][0-9] [AP]M [0-9]{1,2}:[0-5][0-9]\.$'
matches() { [[ "$1" =~ $2 ]]; } # matches <text> <regular expression>
first=$(message_line)
check "the message line reads '$first' at the start, not the date and time" \
  matches "$first" "$date_text"

# --- The hourglass shows the dialog; "1" and Enter start the countdown ---------
xdotool mousemove $((wx + 69)) $((wy + 155)) click 1
w32_wait_window Form3 >/dev/null || e2e_fail "the countdown dialog did not appear"
check "the countdown dialog is not placed by the main window" w32_dialog_placed Form3
w32_wait_for 10 w32_text_is Form3 87 54 3 ||
  check "the minutes field reads '$last_text' on a first start, not '3'" false
w32_type_into "$dlg" 87 54 1
xdotool key Return
started=$(date +%s)
check "Enter did not start the countdown and close the dialog" w32_wait_for 10 w32_gone Form3

# --- Every text the message line shows until the date and time come back -------
: >"$out/texts.txt"
last=""
while [ "$(date +%s)" -lt $((started + 90)) ]; do
  text=$(message_line)
  if [ -n "$text" ] && [ "$text" != "$last" ]; then
    echo "$text" >>"$out/texts.txt"
    last=$text
  fi
  matches "$text" "$date_text" && break
done
ended=$(date +%s)
counting='^あと([0-9]+)分([0-9]+)秒です$'
counts=()
others=()
while IFS= read -r text; do
  if [[ "$text" =~ $counting ]]; then
    counts+=($((BASH_REMATCH[1] * 60 + BASH_REMATCH[2])))
  else
    others+=("$text")
  fi
done <"$out/texts.txt"
seen=$(tr '\n' ' ' <"$out/texts.txt")
check "the message line counted fewer than 5 seconds: $seen" test "${#counts[@]}" -ge 5
if [ "${#counts[@]}" -gt 0 ]; then
  check "the count starts at $((counts[0])) s, not near one minute: $seen" test "${counts[0]}" -ge 45
  check "the count ends at ${counts[-1]} s, not near zero: $seen" test "${counts[-1]}" -le 15
  falling=1
  for ((i = 1; i < ${#counts[@]}; i++)); do
    [ "${counts[i]}" -lt "${counts[i - 1]}" ] && [ "${counts[i]}" -ge 1 ] || falling=0
  done
  check "the count does not fall second by second to 1: $seen" test "$falling" = 1
fi
for text in "${others[@]}"; do
  matches "$text" "$date_text" || [ "$text" = "pi---------!" ] ||
    check "the message line showed '$text' during the countdown" false
done
check "the countdown did not end with the date and time: $seen" \
  matches "$last" "$date_text"
check "the one-minute countdown ended after $((ended - started)) s" \
  test $((ended - started)) -ge 55 -a $((ended - started)) -le 75
back_to_datetime() {
  w32_button hourglass-now 60
  w32_button datetime-now 79
  w32_same hourglass-up hourglass-now && w32_same datetime-down datetime-now
}
check "the mode bar is not back in date/time mode after the end" w32_wait_for 10 back_to_datetime
check "the countdown dialog came back after the end" w32_gone Form3

# --- "QUIT": the minutes as typed in the registry ----------------------------
w32_quit
check "after \"QUIT\" the registry does not hold count=1 (see $out/registry.txt)" w32_reg_holds "count=1"

w32_finish "the hourglass showed the dialog; 1 and Enter counted down a minute in the balloon" \
  "($seen) back to date/time mode; count stored"
