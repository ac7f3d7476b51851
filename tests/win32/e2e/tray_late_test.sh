#!/usr/bin/env bash
# The tray icon of the Windows program under Wine when the notification area
# comes up after the program: at the start the shell is still on its way up
# and refuses the icon; once up, it announces itself ("TaskbarCreated") and
# gets the icon; so does it after a restart; the icon's right-click menu
# works there ("Stay on TOP", checked the next time; "QUIT", which takes the
# icon away).
# Wine's own shell is always up before a program's first window and never
# announces itself, so the shell here is the test shell (test_shell.cpp),
# a topmost tray window that Shell_NotifyIcon finds before Wine's.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
w32_need
w32_start_session tray_late

# start_shell <run name> [starting]: the test shell's tray window in the
# bottom right corner; stop_shell ends it.
shell_x=880 shell_y=740
start_shell() {
  shell_log="$out/shell-$1.log"
  wine "$test_shell" "$shell_x" "$shell_y" ${2:-} >"$shell_log" 2>&1 &
  shell=$!
  e2e_pids+=("$shell")
  w32_wait_for 60 shell_said ready || e2e_fail "the test shell did not start ($1)"
}
shell_said() { tr -d '\r' <"$shell_log" | grep -qx -- "$1"; }
icon_x=$((shell_x + 12)) icon_y=$((shell_y + 12))
stop_shell() {
  kill "$shell"
  wait "$shell" 2>/dev/null
  w32_wait_for 20 w32_gone 'Test Tray'
}

# --- The program starts while the shell is still on its way up -----------------
start_shell starting starting
w32_start
w32_wait_for 30 shell_said "add 1 0 Tindlewick" ||
  e2e_fail "the program's add did not reach the starting shell (see $shell_log)"
check "the icon went to Wine's tray instead" w32_gone 'Wine System Tray'
stop_shell || e2e_fail "the starting shell's window stayed after it ended"
e2e_screenshot win32_tray_late-no_icon

# --- The shell is up after the program: the icon comes ---------------------------
topmost_is() { [ "$(w32_probe window TindleWick | cut -d' ' -f7)" = "$1" ]; }
start_shell first
if w32_wait_for 30 shell_said "add 1 1 Tindlewick"; then
  check "the shell that came up does not show the program's icon (see $out/icon-first.png)" \
    w32_wait_for 20 w32_icon_shown icon-first $((shell_x + 4)) $((shell_y + 4))
  check "a right click on the icon in the later shell did not open the menu at the pointer" \
    w32_tray_menu "$icon_x" "$icon_y" 0
  check "\"Stay on TOP\" from the later shell's menu did not make the clock topmost" \
    w32_wait_for 20 topmost_is 1
  # The menu from the tray shows the option checked; Escape closes it.
  reopened_checked() {
    w32_menu_open "$icon_x" "$icon_y" || return 1
    w32_menu_row_shot tray-row0 0
    xdotool key Escape
    w32_wait_for 10 w32_menu_closed && w32_checked tray-row0
  }
  check "the tray menu did not open again or did not show \"Stay on TOP\" checked" reopened_checked

  # --- The shell restarts: the icon comes again --------------------------------
  check "the test shell's window stayed after it ended" stop_shell
  start_shell again
  check "the restarted shell got no icon (see $shell_log)" \
    w32_wait_for 30 shell_said "add 1 1 Tindlewick"
  check "the restarted shell does not show the program's icon (see $out/icon-again.png)" \
    w32_wait_for 20 w32_icon_shown icon-again $((shell_x + 4)) $((shell_y + 4))
  e2e_screenshot win32_tray_late-again

  # --- "QUIT" from the icon's menu: the program ends and takes its icon away -------
  if w32_tray_menu "$icon_x" "$icon_y" -1; then
    if w32_wait_exit "$pid" 30; then
      check "\"QUIT\" in the tray menu ended the program with status $E2E_STATUS, not 0" \
        test "$E2E_STATUS" = 0
    else
      check "the program still runs 30 s after \"QUIT\" in the tray menu" false
    fi
    check "the program did not take its icon away when it ended" \
      w32_wait_for 20 shell_said "delete 1 1 Tindlewick"
    check "after \"QUIT\" the registry does not hold top=1 (see $out/registry.txt)" \
      w32_reg_holds top=1
  else
    check "a right click on the icon in the restarted shell did not open the menu" false
    w32_quit
  fi
else
  check "the shell that came up after the program got no icon (see $shell_log)" false
  # Nothing more to see in the tray: the program ends by its own menu.
  w32_quit
fi

w32_finish "a shell that came up after the program got the icon, and again when it restarted;" \
  "its menu worked there; QUIT took the icon away"
