#!/usr/bin/env bash
# An upgrade under Wine: an older build installed with start at log-on and
# running; this version's silent install closes it as QUIT would, replaces
# its program, keeps the log-on choice and leaves one Add/Remove programs
# entry of the new version. The uninstall then removes the Run value too and
# leaves the settings.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/win32_lib.sh"
pkg_need unzip makensis
pkg_start_session package_upgrade

# The older build: an older version number and a program file of its own
# (bytes after the image, which Windows ignores).
old_version=0.0.1
dpkg --compare-versions "$old_version" lt "$version" || e2e_fail "$old_version is not older than $version"
mkdir -p "$out/old"
cp "$TW_WIN32_BUILD/tindlewick.exe" "$out/old/tindlewick.exe"
printf 'an older build' >>"$out/old/tindlewick.exe"
"$here/../../scripts/make_installer.sh" "$out/old/tindlewick.exe" "$old_version" "$out/old/setup.exe" \
  >"$out/old-makensis.log" 2>&1 || e2e_fail "makensis failed: $(tail -n 5 "$out/old-makensis.log")"
unzip -p "$zip" "tindlewick-$version-win32/tindlewick.exe" >"$out/new.exe"

pkg_run old-setup "$out/old/setup.exe" /S /LOGON=1 || e2e_fail "the older build's install ended with status $?"
check "older build installed" cmp -s "$instdir/tindlewick.exe" "$out/old/tindlewick.exe"
check "older build's entry is $old_version" pkg_reg_is "$uninstall_key" DisplayVersion "$old_version"
check "/LOGON=1 writes the Run value" \
  pkg_reg_is "$run_key" TindleWick "\"$instdir_win\\tindlewick.exe\""

prog="$instdir/tindlewick.exe"
w32_start older
pkg_run setup "$setup" /S || check "the upgrade ended with status $? while the older clock ran" false
if e2e_wait_exit "$pid" 30; then
  check "the running clock ended with status $E2E_STATUS, not 0" test "$E2E_STATUS" = 0
else
  check "the older clock still runs after the upgrade" false
fi
check "the closing clock saved its settings" pkg_settings_saved
check "the program is this build's" cmp -s "$instdir/tindlewick.exe" "$out/new.exe"
check "the entry is $version" pkg_reg_is "$uninstall_key" DisplayVersion "$version"
entries=$(pkg_entries)
check "one Add/Remove programs entry, not $entries" test "$entries" = 1
check "the upgrade keeps start at log-on" \
  pkg_reg_is "$run_key" TindleWick "\"$instdir_win\\tindlewick.exe\""
check "the upgrade installs nothing else: $(ls "$instdir" | tr '\n' ' ')" \
  test "$(ls "$instdir" | tr '\n' ' ')" = "tindlewick.exe uninstall.exe "

pkg_run uninstall "$instdir/uninstall.exe" /S || check "the silent uninstall ended with status $?" false
check "the uninstall removed the program, shortcut, entry and Run value" w32_wait_for 60 pkg_uninstalled
check "the settings stay" pkg_settings_saved
w32_finish "$old_version with log-on, running, upgraded to $version in place; uninstalled"
