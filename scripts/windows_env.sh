# Sourced: the Wine session for the Windows build in build-win32 (a prefix of
# its own inside the build folder, quiet, no debugger on a crash).
export WINEPREFIX="${TW_WIN32_BUILD:?}/wineprefix" WINEARCH=win32
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
tw_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Xvfb has no window manager: Wine must not wait for one.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
  fi
  # Menus and message boxes draw with the UI font ("MS Shell Dlg", which is
  # Tahoma), and Wine finds no Japanese for it here: link IPAPGothic to it,
  # as a Japanese Windows links its Gothic font to its UI fonts.
  if [ ! -f "$WINEPREFIX/.tw-font-link" ]; then
    local face
    for face in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2'; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
    done
    touch "$WINEPREFIX/.tw-font-link"
  fi
}
# Starts the session's helpers off the caller's output pipe, so that each
# program run afterwards starts quickly and ctest does not wait for them.
tw_wine_warm() {
  wineserver -p 2>/dev/null || true
  wine cmd /c exit </dev/null >/dev/null 2>&1
}
