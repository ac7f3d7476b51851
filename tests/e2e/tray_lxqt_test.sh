#!/usr/bin/env bash
# The tray icon on lxqt-panel's statusnotifier plugin, which hosts items only:
# panel first, clock first, and the panel restarted under the clock, one icon
# drawn each time; the right-click menu holds the clock's items (read through
# AT-SPI) and QUIT there stores and ends the clock with 0.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
. "$here/real_panel_lib.sh"
panel_session tray_lxqt
e2e_begin --own-bus --wm "$prog" lxqt-panel import convert compare dbus-send
/usr/bin/python3 -c 'import pyatspi, dbus' 2>/dev/null || e2e_skip "python3-pyatspi is not installed"
panel_cmd=(lxqt-panel)
panel_app=lxqt-panel
failures=0
start_accessibility
# One 32 px panel along the top with the statusnotifier plugin alone.
panel_config() {
  mkdir -p "$XDG_CONFIG_HOME/lxqt"
  cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'CONF'
[General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
panelSize=32
iconSize=22
alignment=-1
lineCount=1
width=100
width-percent=true

[statusnotifier]
type=statusnotifier
CONF
}
run_panel_orders
echo "PASS: lxqt-panel showed one icon in each order, its menu held the clock's items, QUIT there stored and ended with 0"
