#!/usr/bin/env bash
# The end of the session while the error box of a failed close is open, on the
# Windows program under Wine: with the settings key closed to writes, "QUIT"
# shows the error box; a WM_ENDSESSION then leaves all seven values as they
# were; with the key open again a second WM_ENDSESSION stores all seven new
# values; with it closed again, a second "QUIT" ends the program with status 1
# and the values stay whole.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session session_end
key=${w32_key#HKCU\\}
old=(l=300 t=200 tancolor=255 tyoucolor=65280 byoucolor=16711680 top=0 realmode=0)
for pair in "${old[@]}"; do
  wine reg add "$w32_key" /v "${pair%%=*}" /t REG_DWORD /d "${pair#*=}" /f >/dev/null 2>&1 ||
    e2e_fail "could not seed $pair"
done
w32_start
w32_place
check "the window did not start at the stored place 300,200 (is $wx,$wy)" test "$wx $wy" = "300 200"

# --- New values: the window dragged by the strip, "Stay on TOP" on ------------
xdotool mousemove $((wx + 40)) $((wy + 9)) mousedown 1
for step in 1 2 3 4 5 6; do
  sleep 0.1
  xdotool mousemove $((wx + 40 + 60 * step / 6)) $((wy + 9 + 40 * step / 6))
done
sleep 0.2
xdotool mouseup 1
moved() { w32_place && [ "$wx $wy" = "360 240" ]; }
w32_wait_for 10 moved || e2e_fail "the drag left the window at $wx,$wy, not 360,240"
w32_menu_choose 0 || e2e_fail "the context menu did not open for \"Stay on TOP\""
topmost() { [ "$(w32_probe window TindleWick | cut -d' ' -f7)" = 1 ]; }
w32_wait_for 10 topmost || e2e_fail "\"Stay on TOP\" did not put the window on top"
new=(l=360 t=240 tancolor=255 tyoucolor=65280 byoucolor=16711680 top=1 realmode=0)

# --- A close whose save fails: the error box stays open -----------------------
w32_probe keywrite "$key" deny || e2e_fail "could not close the key to writes"
w32_menu_choose -1 || e2e_fail "the context menu did not open for \"QUIT\""
box=$(e2e_wait_second_window "$win" 20) || e2e_fail "no error box after the failed save"

# --- The session ends while the box is open ------------------------------------
w32_probe endsession TindleWickApp || e2e_fail "WM_ENDSESSION was not handled"
check "a session end with the key closed changed the values (see $out/registry.txt)" \
  w32_reg_holds "${old[@]}"
w32_probe keywrite "$key" allow || e2e_fail "could not open the key to writes again"
w32_probe endsession TindleWickApp || e2e_fail "the second WM_ENDSESSION was not handled"
check "a session end with the key open did not store all seven values (see $out/registry.txt)" \
  w32_reg_holds "${new[@]}"

# --- A second close whose save fails ends the program with status 1 -------------
w32_probe keywrite "$key" deny || e2e_fail "could not close the key to writes again"
e2e_close_error_box "$box" || e2e_fail "the first error box did not close"
w32_menu_choose -1 || e2e_fail "the context menu did not open for the second \"QUIT\""
box=$(e2e_wait_second_window "$win" 20) || e2e_fail "no error box after the second failed save"
e2e_close_error_box "$box" || e2e_fail "the second error box did not close"
if w32_wait_exit "$pid" 30; then
  check "the second failed close ended the program with status $E2E_STATUS, not 1" \
    test "$E2E_STATUS" = 1
else
  check "the program still runs 30 s after the second failed close" false
fi
check "the values are not the last stored ones after the end (see $out/registry.txt)" \
  w32_reg_holds "${new[@]}"

w32_finish "a session end during the error box kept the old values, then stored all seven;" \
  "a second failed close ended with status 1"
