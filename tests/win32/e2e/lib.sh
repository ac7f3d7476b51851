# Shared helpers for the Windows end-to-end scripts: the program under Wine on
# a private Xvfb display, its windows and context menu, the registry, and the
# probe that reads texts and window states inside the session, and the MSAA
# client that reads and presses the windows as a screen reader. Source it
# first; it brings the Linux scripts' helpers (e2e_*, check) and the Wine
# session's settings with it.
w32_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export TW_BINARY_DIR="${TW_WIN32_BUILD:?}"
. "$w32_dir/../../e2e/lib.sh"
. "$w32_dir/../../../scripts/windows_env.sh"
w32_resources="$w32_dir/../../../src/resources"
prog="$TW_WIN32_BUILD/tindlewick.exe"
render="$TW_WIN32_BUILD/tw_render_expected.exe"
probe="$TW_WIN32_BUILD/tw_probe.exe"
msaa="$TW_WIN32_BUILD/tw_msaa_client.exe"
test_shell="$TW_WIN32_BUILD/tw_test_shell.exe"
w32_key='HKCU\Software\brannowelt\VARNE'
w32_dpi_key='HKCU\Control Panel\Desktop'
# The session's whole-number scale (w32_set_dpi): the layouts' pixels are
# that many device pixels on a side.
w32_scale=1
diff_pixels=none shown_second=none
# The program's local time and the script's are the same: UTC.
export TZ=UTC
failures=0

# w32_need [tools...]: the program, the helpers and the tools (the common
# ones and the given ones) must be there.
w32_need() {
  local file tool
  for file in "$prog" "$render" "$probe" "$msaa" "$test_shell"; do
    [ -f "$file" ] || e2e_fail "missing $file"
  done
  for tool in wine wineserver winepath Xvfb xprop import convert compare xwininfo xdotool iconv "$@"; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
  done
}

# w32_start_session <name>: a display and a Wine session of this test's own,
# with no settings key yet; sets out, the folder for logs and screenshots.
w32_start_session() {
  e2e_start_xvfb
  e2e_hold_display
  tw_wine_prefix
  # A session started before (the unit tests') is on another display: start anew.
  wineserver -k 2>/dev/null
  wineserver -w
  trap 'wineserver -k 2>/dev/null; e2e_cleanup' EXIT
  # A script killed at another DPI (by a timeout, say) could not put it back.
  w32_stored_dpi_is 96 || w32_write_dpi 96
  out="$E2E_OUT/win32_$1"
  rm -rf "$out" && mkdir -p "$out"
  # A persistent session: every probe and registry call finds it warm.
  tw_wine_warm
  wine reg delete 'HKCU\Software\brannowelt' /f >/dev/null 2>&1
}

# w32_stored_dpi_is <dpi>: the prefix's LogPixels, as stored while no
# session runs, is that many dots per inch (none stored is 96).
w32_stored_dpi_is() {
  local stored
  stored=$(sed -n '/^\[Control Panel\\\\Desktop\]/,/^\[/s/^"LogPixels"=dword://p' \
    "$WINEPREFIX/user.reg")
  [ $((16#${stored:-60})) = "$1" ]
}

# w32_write_dpi <dpi>: stores the prefix's screen DPI and ends the session,
# which writes the registry out.
w32_write_dpi() {
  wine reg add "$w32_dpi_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    e2e_fail "could not set LogPixels to $1"
  wineserver -k 2>/dev/null
  wineserver -w
  w32_stored_dpi_is "$1" || e2e_fail "LogPixels did not reach the prefix as $1"
}

# w32_set_dpi <dpi>: the session's screen DPI (Wine reads it once, at the
# start of a session): stores it, starts the session anew and sets w32_scale
# by the whole-number rule (96 and 120 are 1, 144 and 192 are 2). Any DPI but
# 96 is put back to 96 when the script ends, for the scripts after it.
w32_set_dpi() {
  w32_write_dpi "$1"
  if [ "$1" != 96 ]; then
    trap 'w32_write_dpi 96; e2e_cleanup' EXIT
    # Ended by a signal, the script still runs its exit trap.
    trap 'exit 143' TERM INT HUP
  fi
  tw_wine_warm
  w32_scale=$((($1 + 48) / 96))
}

# w32_start [run name]: starts the program and waits until its main window
# shows its title strip; sets pid, win, wx, wy.
w32_start() {
  wine "$prog" >"$out/program${1:+-$1}.log" 2>&1 &
  pid=$!
  e2e_pids+=("$pid")
  win=$(w32_wait_window TindleWick 60) || e2e_fail "the main window did not appear"
  w32_place
  w32_wait_for 20 w32_strip_is title.png ||
    e2e_fail "the main window did not paint its title strip (see $out/strip.png)"
}

# w32_place: sets wx, wy, ww, wh from the main window's place on the screen.
w32_place() { read -r wx wy ww wh <<<"$(e2e_window_geometry "$win")"; }

# w32_strip_is <picture file>: the main window's title strip shows exactly
# that picture of the program's resources, every pixel a w32_scale block.
w32_strip_is() {
  w32_place
  import -window root -crop "$((99 * w32_scale))x$((19 * w32_scale))+$wx+$wy" +repage \
    "$out/strip.png" 2>/dev/null &&
    [ "$(convert "$w32_resources/$1" -sample "$((w32_scale * 100))%" png:- |
      compare -metric AE "$out/strip.png" - null: 2>&1)" = 0 ]
}

# w32_render <seconds> [name=integer ...]: the model's composite of the shown
# picture for each of the next seconds, drawn with the desktop colours Wine
# gives and the given settings, as $out/HHMMSS.ppm.
w32_render() {
  local count=$1
  shift
  wine "$render" "$(winepath -w "$out")" "$(date +%H:%M:%S)" "$count" "$@" >"$out/render.log" 2>&1 ||
    e2e_fail "render_expected failed: $(cat "$out/render.log")"
}

# w32_shows_expected: the shown picture (hyouji, 99 x 125 at 0,19) is the
# model's composite of a second the screenshot may have been taken in, or of
# the one before the first of them (a screenshot can take more than a second
# on a busy machine), every pixel a w32_scale block; the message line
# (10,31 79 x 12) over it is left out. Sets diff_pixels and shown_second
# (HHMMSS); keeps $out/shot.png, $out/hyouji.png and $out/diff.png.
w32_shows_expected() {
  local first last second t s=$w32_scale
  local mask=(-fill magenta -draw "rectangle $((10 * s)),$((12 * s)) $((89 * s - 1)),$((24 * s - 1))")
  w32_place
  first=$(($(date +%s) - 1))
  import -window root "$out/shot.png" || return 1
  last=$(date +%s)
  convert "$out/shot.png" -crop "$((99 * s))x$((125 * s))+$wx+$((wy + 19 * s))" +repage \
    "${mask[@]}" "$out/hyouji.png"
  for ((second = first; second <= last; second++)); do
    t=$(date -d "@$second" +%H%M%S)
    [ -f "$out/$t.ppm" ] || continue
    convert "$out/$t.ppm" -sample "$((s * 100))%" "${mask[@]}" "$out/expected.png"
    diff_pixels=$(compare -metric AE "$out/hyouji.png" "$out/expected.png" "$out/diff.png" 2>&1)
    [ "$diff_pixels" = 0 ] && shown_second=$t && return 0
  done
  return 1
}

# w32_shot <name> <left> <top> <width> <height>: a screenshot of that part of
# the screen as $out/<name>.png.
w32_shot() {
  import -window root -crop "$4x$5+$2+$3" +repage "$out/$1.png" 2>/dev/null
}

# w32_not <command...>: succeeds when the command fails.
w32_not() { ! "$@"; }

# w32_same <name> <name>: two screenshots are equal, pixel for pixel.
w32_same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1)" = 0 ]; }

# w32_button <name> <x>: the 18 x 18 mode-bar button at x,146 of the main
# window, with the pointer away from it (a button under the pointer shows a frame).
w32_button() {
  xdotool mousemove 600 700
  w32_shot "$1" $((wx + $2)) $((wy + 146)) 18 18
}

# w32_icon_shown <name> <left> <top>: the 16 x 16 square there shows the
# program's tray picture, drawn over the background colour of its corner;
# keeps $out/<name>.png.
w32_icon_shown() {
  local background
  w32_shot "$1" "$2" "$3" 16 16 || return 1
  background=$(e2e_pixel "$out/$1.png" 0 0)
  convert "$w32_resources/icon_tray.png" -background "rgb($background)" -flatten \
    "$out/$1-expected.png"
  [ "$(compare -metric AE -fuzz 10% "$out/$1.png" "$out/$1-expected.png" null: 2>&1)" -le 8 ]
}

# w32_wait_window <title> [seconds]: prints the id of the visible window with
# exactly that title once it shows.
w32_wait_window() {
  local id
  window_shown() {
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ]
  }
  w32_wait_for "${2:-20}" window_shown "$1" && echo "$id"
}
# w32_dialog_placed <title>: waits until the dialog window stands 30 above and 70 left of the
# main window, 150 x 100, all times w32_scale (it may show first and move after); sets dlg,
# dl, dt, dw, dh.
w32_dialog_placed() {
  local want s=$w32_scale
  w32_place
  want="$((wx > 70 * s ? wx - 70 * s : 0)) $((wy > 30 * s ? wy - 30 * s : 0)) $((150 * s)) $((100 * s))"
  dl="" dt="" dw="" dh=""
  dlg=$(w32_wait_window "$1") || return 1
  # Looked up again each time: the window first found may be one Wine
  # replaces while the dialog comes up.
  dialog_at() {
    dlg=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$dlg" ] && read -r dl dt dw dh <<<"$(e2e_window_geometry "$dlg" 2>/dev/null)"
    [ "$dl $dt $dw $dh" = "$want" ]
  }
  w32_wait_for 10 dialog_at "$1" || {
    echo "  \"$1\" stands at $dl $dt ${dw} $dh, not $want" >&2
    return 1
  }
}
# w32_gone <title>: no visible window has exactly that title.
w32_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# w32_now_ms: the wall clock in milliseconds.
w32_now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# w32_wait_for <seconds> <command...>: polls the command until it succeeds, by
# the clock, not by a count of tries: one probe or registry call under Wine
# can take seconds on a busy or slow machine.
w32_wait_for() {
  local until=$(($(w32_now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(w32_now_ms)" -lt "$until" ] || return 1
    sleep 0.2
  done
}

# w32_wait_exit <pid> [seconds]: waits for a child of this shell to end and
# sets E2E_STATUS to its exit status; returns 1 when it still runs after the
# limit. Call it directly, not in $(...), which could not wait for the child.
w32_ended() { ! kill -0 "$1" 2>/dev/null; }
w32_wait_exit() {
  w32_wait_for "${2:-10}" w32_ended "$1" || return 1
  wait "$1"
  E2E_STATUS=$?
}

# w32_probe <arguments...>: runs the probe in the session (see probe.cpp).
w32_probe() {
  local text status
  text=$(wine "$probe" "$@" 2>/dev/null)
  status=$?
  [ -n "$text" ] && printf '%s\n' "${text//$'\r'/}"
  return $status
}
# w32_msaa <arguments...>: runs the MSAA client in the session (see msaa_client.cpp).
w32_msaa() {
  local text status
  text=$(wine "$msaa" "$@" 2>>"$out/msaa.err")
  status=$?
  [ -n "$text" ] && printf '%s\n' "${text//$'\r'/}"
  return $status
}
# w32_focus_is <window title> <layout name>: MSAA says that object has the focus.
w32_focus_is() { [ "$(w32_msaa focus "$1")" = "$2" ]; }
# w32_text <window title> <x> <y>: the text of the control at x,y of that window.
w32_text() { w32_probe text "$@"; }
# w32_text_is <window title> <x> <y> <text>: sets last_text to what it read.
last_text=""
w32_text_is() {
  last_text=$(w32_text "$1" "$2" "$3")
  [ "$last_text" = "$4" ]
}

# w32_type_into <window id> <x> <y> <text>: clicks the field at x,y of the
# window and types over its whole text.
w32_type_into() {
  local dx dy
  read -r dx dy _ <<<"$(e2e_window_geometry "$1")"
  xdotool mousemove $((dx + $2)) $((dy + $3)) click 1
  xdotool key ctrl+a
  xdotool type --delay 60 "$4"
}

# --- The context menu ---------------------------------------------------------
# Its visible rows: "Stay on TOP", the second, minute and hour hand colours,
# "Own Events" and "QUIT", all of one height inside a 3-pixel frame.
w32_menu_rows=6

# w32_menu_open <x> <y>: releases the right button there and waits (20 s at
# most) for the popup menu, a new window of the program's; sets menu_id, mx,
# my, mw, mh. A screenshot of the moment stays when none opens.
w32_menu_open() {
  local before
  before=$(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort)
  xdotool mousemove "$1" "$2" click 3
  new_menu() {
    menu_id=$(comm -13 <(echo "$before") \
      <(xdotool search --onlyvisible --class tindlewick 2>/dev/null | sort) | head -n 1)
    [ -n "$menu_id" ]
  }
  if ! w32_wait_for 20 new_menu; then
    e2e_screenshot "$(basename "$out")-no-menu"
    return 1
  fi
  read -r mx my mw mh <<<"$(e2e_window_geometry "$menu_id")"
  # The shots and clicks that follow need every row on the screen: Wine maps
  # the menu's window before its picture gets there, and another window may
  # still stand over a part of it (see test_shell.cpp).
  if ! w32_wait_for 10 w32_menu_shown; then
    e2e_screenshot "$(basename "$out")-menu-hidden"
    echo "  the menu at $mx,$my ${mw}x$mh does not show all its rows (see $out/menu-shown.png)" >&2
    return 1
  fi
}

# w32_menu_shown: every row of the open menu shows its text, on one colour
# at its right end (the menu's background, or the highlight's).
w32_menu_shown() {
  local height=$(((mh - 6) / w32_menu_rows)) row top
  w32_shot menu-shown "$mx" "$my" "$mw" "$mh" || return 1
  for ((row = 0; row < w32_menu_rows; row++)); do
    top=$((3 + height * row))
    [ "$(convert "$out/menu-shown.png" -crop "$((mw - 6))x$height+3+$top" +repage \
      -format '%k' info:)" -gt 1 ] || return 1
    [ "$(convert "$out/menu-shown.png" -crop "2x$height+$((mw - 6))+$top" +repage \
      -format '%k' info:)" = 1 ] || return 1
  done
}

# w32_menu_row_at <row>: prints "x y", the middle of that row (-1 = last) of the open menu.
w32_menu_row_at() {
  local row=$1 height=$(((mh - 6) / w32_menu_rows))
  [ "$row" -lt 0 ] && row=$((w32_menu_rows + row))
  echo "$((mx + mw / 2)) $((my + 3 + height * row + height / 2))"
}

# w32_menu_row_shot <name> <row>: a screenshot of one row of the open menu.
w32_menu_row_shot() {
  local height=$(((mh - 6) / w32_menu_rows))
  w32_shot "$1" $((mx + 3)) $((my + 3 + height * $2)) $((mw - 6)) "$height"
}

# w32_checked <row shot name>: the row shows a mark left of its text (the
# check mark's column holds more than the menu's background colour).
w32_checked() {
  [ "$(convert "$out/$1.png" -crop 16x100%+0+0 +repage -format '%k' info:)" -gt 1 ]
}

# w32_menu_click <row>: points at that row of the open menu, waits until the
# menu shows it highlighted (it takes the click for the row it has seen the
# pointer on), clicks; waits until the menu closes.
w32_menu_click() {
  local x y row=$1
  [ "$row" -lt 0 ] && row=$((w32_menu_rows + row))
  read -r x y <<<"$(w32_menu_row_at "$row")"
  w32_menu_row_shot menu-row-plain "$row"
  xdotool mousemove "$x" "$y"
  highlighted() { w32_menu_row_shot menu-row-now "$row" && ! w32_same menu-row-plain menu-row-now; }
  w32_wait_for 5 highlighted || echo "  the menu did not highlight its row $row" >&2
  xdotool click 1
  w32_wait_for 10 w32_menu_closed
}
w32_menu_closed() { ! xdotool search --onlyvisible --class tindlewick 2>/dev/null | grep -qx "$menu_id"; }

# w32_menu_choose <row>: the menu over the picture (at w32_menu_x, w32_menu_y
# of the window), then that row.
w32_menu_x=50 w32_menu_y=100
w32_menu_choose() {
  w32_place
  w32_menu_open $((wx + w32_menu_x)) $((wy + w32_menu_y)) && w32_menu_click "$1"
}

# w32_tray_menu <x> <y> <row>: a right click on the tray icon at x,y must
# open the menu at the pointer (touching it); then that row is chosen.
w32_tray_menu() {
  w32_menu_open "$1" "$2" || {
    echo "  no menu opened" >&2
    return 1
  }
  e2e_screenshot "$(basename "$out")-tray-menu"
  [ "$mx" -le $(($1 + 2)) ] && [ $((mx + mw)) -ge $(($1 - 2)) ] &&
    [ "$my" -le $(($2 + 2)) ] && [ $((my + mh)) -ge $(($2 - 2)) ] || {
    echo "  the menu at $mx,$my ${mw}x$mh does not touch the pointer at $1,$2" >&2
    xdotool key Escape
    return 1
  }
  w32_menu_click "$3"
}

# w32_quit: "QUIT" from the context menu; the program must end with status 0.
w32_quit() {
  if ! w32_menu_choose -1; then
    check "the context menu did not open for \"QUIT\"" false
    return 1
  fi
  if w32_wait_exit "$pid" 30; then
    check "\"QUIT\" ended the program with status $E2E_STATUS, not 0" test "$E2E_STATUS" = 0
  else
    check "the program still runs 30 s after \"QUIT\"" false
    return 1
  fi
}

# --- The registry -------------------------------------------------------------
# w32_reg_values: prints the settings key's values, one "name=value" a line,
# texts as stored (UTF-8), integers in decimal; nothing when there is no key.
# The last answer stays in $out/registry.txt.
w32_reg_values() {
  local file="$out/registry.reg" line name value
  rm -f "$file"
  : >"$out/registry.txt"
  wine reg export "$w32_key" "$(winepath -w "$file")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | while IFS= read -r line; do
    case $line in
      \"*\"=dword:*)
        name=${line%%\"=dword:*}
        echo "${name#\"}=$((16#${line##*=dword:}))"
        ;;
      \"*\"=\"*\")
        name=${line%%\"=\"*}
        value=${line#*\"=\"}
        value=${value%\"}
        value=${value//\\\"/\"}
        echo "${name#\"}=${value//\\\\/\\}"
        ;;
    esac
  done | tee "$out/registry.txt"
}

# w32_reg_holds <name=value...>: the settings key holds each of these values
# (see $out/registry.txt for what it held).
w32_reg_holds() {
  local values pair
  values=$(w32_reg_values)
  for pair in "$@"; do
    grep -qxF -- "$pair" <<<"$values" || return 1
  done
}

# w32_finish <summary>: the verdict over all checks.
w32_finish() {
  [ "$failures" = 0 ] || e2e_fail "$failures check(s) failed (see $out)"
  echo "PASS: $*"
}
