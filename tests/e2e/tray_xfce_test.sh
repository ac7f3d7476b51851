#!/usr/bin/env bash
# The tray icon on xfce4-panel's systray, which hosts items and XEmbed icons:
# panel first, clock first, and the panel restarted under the clock, one icon
# drawn each time; the right-click menu holds the clock's items (read through
# AT-SPI) and QUIT there stores and ends the clock with 0.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/polling.sh"
. "$here/real_panel_lib.sh"
panel_session tray_xfce
e2e_begin --own-bus --wm "$prog" xfce4-panel import convert compare dbus-send
/usr/bin/python3 -c 'import pyatspi, dbus' 2>/dev/null || e2e_skip "python3-pyatspi is not installed"
panel_cmd=(xfce4-panel)
# The panel's plugins run in the panel or in its plugin wrapper, as it decides.
panel_app=xfce4-panel,wrapper-2.0
failures=0
start_accessibility
# One 32 px panel along the top with the systray plugin alone.
panel_config() {
  local dir="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  mkdir -p "$dir"
  cat >"$dir/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
}
run_panel_orders
echo "PASS: xfce4-panel showed one icon in each order, its menu held the clock's items, QUIT there stored and ended with 0"
