#!/usr/bin/env bash
# The Windows installer under Wine: a silent install for the current user puts
# the program, its uninstaller, a Start-menu shortcut and the Add/Remove
# programs entry in place (start at log-on off); the installed program starts
# with its 99 x 168 window; a silent uninstall while it runs closes it as QUIT
# would and removes all that, and the settings key stays.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/win32_lib.sh"
pkg_need strings
pkg_start_session package_install

pkg_run setup "$setup" /S || e2e_fail "the silent install ended with status $? (see $out/setup.log)"
check "program installed under %LOCALAPPDATA%\\Programs\\TindleWick" test -f "$instdir/tindlewick.exe"
check "uninstaller installed" test -f "$instdir/uninstall.exe"
check "nothing else installed: $(ls "$instdir" | tr '\n' ' ')" \
  test "$(ls "$instdir" | tr '\n' ' ')" = "tindlewick.exe uninstall.exe "
check "Start-menu shortcut" test -f "$shortcut"
# A shell link keeps its target's path as text (ANSI or UTF-16).
names_program() {
  { strings -a -el "$shortcut" && strings -a "$shortcut"; } | grep -qiF 'Programs\TindleWick\tindlewick.exe'
}
check "the shortcut starts the installed program" names_program
for pair in "DisplayName=TindleWick" "DisplayVersion=$version" "Publisher=brannowelt" \
  "DisplayIcon=$instdir_win\\tindlewick.exe,0" "InstallLocation=$instdir_win" \
  "UninstallString=\"$instdir_win\\uninstall.exe\"" \
  "QuietUninstallString=\"$instdir_win\\uninstall.exe\" /S"; do
  pkg_query "$uninstall_key" "${pair%%=*}"
  check "uninstall entry: ${pair%%=*} is ${pair#*=} (is $reg_data)" test "$reg_data" = "${pair#*=}"
done
entries=$(pkg_entries)
check "Add/Remove programs lists TindleWick once, not $entries times" test "$entries" = 1
check "start at log-on is off by default" pkg_no_reg "$run_key" TindleWick

# The installed copy starts where a first start stands.
prog="$instdir/tindlewick.exe"
w32_start installed
[ "$wx $wy $ww $wh" = "200 121 99 168" ] ||
  check "installed program's window at $wx,$wy ${ww}x$wh, not 200,121 99x168" false
e2e_screenshot package_install-running

# Uninstalling while it runs: the clock closes cleanly, saving its settings.
pkg_run uninstall "$instdir/uninstall.exe" /S ||
  check "the silent uninstall ended with status $?" false
if e2e_wait_exit "$pid" 60; then
  check "the running clock ended with status $E2E_STATUS, not 0" test "$E2E_STATUS" = 0
else
  check "the clock still runs 60 s after the uninstall started" false
fi
check "the uninstall removed the program, shortcut and keys" w32_wait_for 60 pkg_uninstalled
check "the closing clock saved its settings, and they stay (see $out/registry.txt)" \
  pkg_settings_saved
w32_finish "installed $(basename "$setup") for the user, started it 99x168, uninstalled while running"
