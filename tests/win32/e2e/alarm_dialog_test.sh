#!/usr/bin/env bash
# The alarm dialog of the Windows program under Wine, on the real clock: the
# bell opens it above the main window; a field keeps two of three typed
# characters; the hour is typed, Tab moves to the minute field, the minute is
# typed; "Set" closes the dialog with the bell down, and the bell stays down
# until that minute comes and the alarm rings; "QUIT" leaves almji and almfun
# in the registry as typed.
# (Wine's 32-bit time calls pass libfaketime by, so the alarm is set for the
# next minute of the real clock, at most 85 s ahead.)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session alarm_dialog
w32_start
w32_button bell-up 22

# --- The bell opens the dialog ------------------------------------------------
xdotool mousemove $((wx + 31)) $((wy + 155)) click 1
w32_wait_window Dialog >/dev/null || e2e_fail "the alarm dialog did not appear"
check "the alarm dialog is not placed by the main window" w32_dialog_placed Dialog
topmost() { [ "$(w32_probe window Dialog | cut -d' ' -f7)" = 1 ]; }
check "the alarm dialog does not stay on top" topmost

# --- Two characters at most; hour, Tab, minute; Set -------------------------------
w32_type_into "$dlg" 60 53 123
w32_wait_for 10 w32_text_is Dialog 60 53 12 ||
  check "the hour field reads '$last_text' after 123 was typed, not 12" false
# The next minute, or the one after when too little time is left to type. The
# texts are the clock's own (no leading zero), which ring whether the alarm
# compares texts or numbers.
now=$(date +%s)
target=$(((now / 60 + ($((now % 60)) > 35 ? 2 : 1)) * 60))
hour=$(date -u -d "@$target" +%-H)
minute=$(date -u -d "@$target" +%-M)
w32_type_into "$dlg" 60 53 "$hour"
xdotool key Tab
xdotool key ctrl+a
xdotool type --delay 60 "$minute"
# The fields as a screen reader reads them (the typing may still be on its way).
w32_wait_for 10 w32_text_is Dialog 60 53 "$hour" ||
  check "the hour field reads '$last_text', not '$hour'" false
w32_wait_for 10 w32_text_is Dialog 87 53 "$minute" ||
  check "the minute field reads '$last_text', not '$minute'" false
w32_shot dialog-typed "$dl" "$dt" 150 100
xdotool mousemove $((dl + 110)) $((dt + 80)) click 1
check "\"Set\" did not close the dialog" w32_wait_for 10 w32_gone Dialog
# The bell is drawn anew after the dialog has gone.
bell_down() { w32_button bell-armed 22 && ! w32_same bell-up bell-armed; }
check "the bell is not down after \"Set\"" w32_wait_for 10 bell_down
check "closing the dialog did not store almji=$hour, almfun=$minute (see $out/registry.txt)" \
  w32_wait_for 20 w32_reg_holds "almji=$hour" "almfun=$minute"

# --- The ring: the bell comes up at that minute, not before ----------------------
rung=""
while [ "$(date +%s)" -lt $((target + 20)) ]; do
  w32_button bell-now 22
  if w32_same bell-up bell-now; then
    rung=$(date +%s)
    break
  fi
  sleep 0.3
done
if [ -z "$rung" ]; then
  check "the bell is still down 20 s after $hour:$minute" false
else
  check "the bell came up $((target - rung)) s before $hour:$minute" test "$rung" -ge "$target"
fi
e2e_screenshot win32_alarm_dialog-rung

# --- "QUIT": the texts as typed in the registry ---------------------------------
w32_quit
check "after \"QUIT\" the registry does not hold almji=$hour, almfun=$minute (see $out/registry.txt)" \
  w32_reg_holds "almji=$hour" "almfun=$minute"

w32_finish "the bell opened the dialog; two characters at most; hour, Tab, minute, Set armed" \
  "the alarm, which rang at $hour:$minute; the texts stored"
