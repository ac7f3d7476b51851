# Sourced: the Wine session for the Windows tests and the GDI comparison: one
# prefix outside the checkout (TW_WINE_PREFIX, default in the user's cache),
# quiet, no debugger on a crash.
export WINEPREFIX="${TW_WINE_PREFIX:-${XDG_CACHE_HOME:-${HOME:?}/.cache}/tindlewick/wine-prefix}"
export WINEARCH=win32
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# Makes the prefix from nothing. Any change here (or to Wine) makes the
# prefix stale: tw_wine_prefix makes it again.
tw_wine_make_prefix() {
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Xvfb has no window manager: Wine must not wait for one.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # Menus and message boxes draw with the UI font ("MS Shell Dlg", which is
  # Tahoma), and Wine finds no Japanese for it here: link IPAPGothic to it,
  # as a Japanese Windows links its Gothic font to its UI fonts.
  local face
  for face in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2'; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
  done
  wineserver -w
}

# Makes the prefix when it is missing or stale; its stamp is a hash of the
# making code, the settings above and Wine's version.
tw_wine_prefix() {
  local stamp
  stamp=$({
    declare -f tw_wine_make_prefix
    echo "$WINEARCH $WINEDLLOVERRIDES"
    wine --version
  } | sha256sum | cut -d' ' -f1)
  [ "$(cat "$WINEPREFIX/.tw-stamp" 2>/dev/null)" = "$stamp" ] && return 0
  if [ -e "$WINEPREFIX" ]; then
    # Never remove a folder that is not a Wine prefix.
    [ -f "$WINEPREFIX/system.reg" ] || [ -z "$(ls -A "$WINEPREFIX")" ] || {
      echo "$WINEPREFIX is not a Wine prefix: not replacing it" >&2
      return 1
    }
    echo "Wine prefix $WINEPREFIX is stale: making it again" >&2
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  tw_wine_make_prefix
  echo "$stamp" >"$WINEPREFIX/.tw-stamp"
}

# tw_wine_exclusive "$0" "$@": runs the calling script again holding the
# prefix's lock, so that runs from other checkouts wait instead of ending
# each other's Wine session. The script's children do not hold the lock.
tw_wine_exclusive() {
  [ "${TW_WINE_LOCKED:-}" = "$WINEPREFIX" ] && return 0
  local lock="$WINEPREFIX.lock"
  mkdir -p "$(dirname "$lock")"
  flock -n "$lock" true || echo "waiting for $WINEPREFIX: another run uses it" >&2
  TW_WINE_LOCKED="$WINEPREFIX" exec flock -w 1800 --close "$lock" "$@"
}

# Starts the session's helpers off the caller's output pipe, so that each
# program run afterwards starts quickly and ctest does not wait for them.
tw_wine_warm() {
  wineserver -p 2>/dev/null || true
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Starts an Xvfb of the caller's own (Xvfb picks a free number itself, so two
# runs never share one), exports DISPLAY and sets tw_wine_display_pid. A
# session already running has no display or another one: it is ended, and
# the next Wine program starts one on this display.
tw_wine_display() {
  local ready n=
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
  tw_wine_display_pid=$!
  # Xvfb writes the number once it accepts connections.
  for _ in $(seq 100); do
    # The number is whole once its line ends.
    [ "$(wc -l <"$ready")" -ge 1 ] && n=$(tr -d '\n' <"$ready") && break
    kill -0 "$tw_wine_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
