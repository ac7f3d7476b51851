# Shared helpers of the Windows package scripts: the packages of
# scripts/package.sh (TW_DIST_DIR), the places an install uses in the Wine
# prefix, and registry values. Source it after setting `here`; it brings the
# Windows end-to-end helpers (w32_*, e2e_*, check) with it.
. "$here/../win32/e2e/lib.sh"
dist="${TW_DIST_DIR:?}"
version=$(cat "$TW_WIN32_BUILD/version.txt")
setup="$dist/tindlewick-$version-win32-setup.exe"
zip="$dist/tindlewick-$version-win32.zip"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TindleWick'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# pkg_need [tools...]: the packages and the tools must be there.
pkg_need() {
  local tool
  for file in "$setup" "$zip"; do
    [ -f "$file" ] || e2e_fail "missing $file (scripts/package.sh makes it)"
  done
  for tool in wine wineserver winepath Xvfb xprop import compare xwininfo xdotool "$@"; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
  done
}

# pkg_start_session <name>: w32_start_session, then the places of an install
# (Windows and Linux paths), with nothing of an earlier run's install left.
# Sets instdir_win, instdir, shortcut.
pkg_start_session() {
  w32_start_session "$1"
  # Shortcuts would also become menu entries of this Linux desktop. (Set
  # after the prefix is made: its stamp includes the overrides.)
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
  local local_appdata appdata
  local_appdata=$(wine cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
  appdata=$(wine cmd /c echo '%APPDATA%' 2>/dev/null | tr -d '\r')
  instdir_win="$local_appdata\\Programs\\TindleWick"
  instdir=$(winepath -u "$instdir_win" 2>/dev/null)
  shortcut=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\TindleWick.lnk" 2>/dev/null)
  [ -n "$instdir" ] && [ -n "$shortcut" ] || e2e_fail "no install folder in the prefix"
  rm -rf "$instdir" "$shortcut"
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1
  wine reg delete "$run_key" /v TindleWick /f >/dev/null 2>&1
}

# pkg_query <key> [name]: sets reg_data to the value's data; status 0 when
# the value (or without a name, the key) is there, 1 when Wine's reg says it
# is not, 2 when reg gave neither answer five times (under load it
# sometimes answers nothing; those answers go to $out/reg-retries.log).
reg_data=""
pkg_query() {
  local key=$1 name=${2:-} answer
  for _ in 1 2 3 4 5; do
    reg_data=""
    if [ -n "$name" ]; then
      answer=$(wine reg query "$key" /v "$name" 2>&1 | tr -d '\r')
      if grep -q "^    $name    REG_" <<<"$answer"; then
        reg_data=$(sed -n "s/^    $name    REG_[A-Z_]*    //p" <<<"$answer")
        return 0
      fi
    else
      answer=$(wine reg query "$key" 2>&1 | tr -d '\r')
      grep -q '^HKEY_' <<<"$answer" && return 0
    fi
    grep -q 'Unable to find the specified registry' <<<"$answer" && return 1
    printf '%s %s: %s\n' "$key" "$name" "$answer" >>"$out/reg-retries.log"
    sleep 1
  done
  return 2
}
pkg_reg_is() { pkg_query "$1" "$2" && [ "$reg_data" = "$3" ]; }
pkg_no_reg() {
  pkg_query "$1" "$2"
  [ $? = 1 ]
}
pkg_no_key() {
  pkg_query "$1"
  [ $? = 1 ]
}

# pkg_run <log name> <program> [arguments...]: runs a Windows program to its
# end; its status.
pkg_run() {
  local log="$out/$1.log"
  shift
  wine "$@" >"$log" 2>&1 </dev/null
}

# pkg_entries: how many programs named TindleWick Wine's Add/Remove programs
# lists (asked again when none, as reg above).
pkg_entries() {
  local count
  for _ in 1 2 3 4 5; do
    count=$(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '|||TindleWick$')
    [ "$count" != 0 ] && break
    sleep 1
  done
  echo "$count"
}

# pkg_uninstalled: nothing of the install is left (the uninstaller runs on
# from a copy of itself after its start returns).
pkg_uninstalled() {
  [ ! -e "$instdir" ] && [ ! -e "$shortcut" ] && pkg_no_key "$uninstall_key" &&
    pkg_no_reg "$run_key" TindleWick
}

# pkg_settings_saved: the settings key holds the main window's place as a
# close of the first start saves it (asked for 10 s, as reg above).
pkg_settings_saved() { w32_wait_for 10 w32_reg_holds l=200 t=121; }
