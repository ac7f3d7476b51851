#!/usr/bin/python3
"""A tray panel of the test's own on the session bus, and its client.

  tray_panel.py serve LOG   the StatusNotifierWatcher with one host; logs a
                            line per registered item and per menu signal
  tray_panel.py item        the registered item and its Menu path
  tray_panel.py layout      the item's exported menu, one item a line:
                            id|label|visible|toggle-type|toggle-state
  tray_panel.py click LABEL the panel's pick of that item (Event "clicked")
  tray_panel.py activate    the panel's left click on the item
"""
import os
import sys

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"

# Qt reads the watcher's properties through its introspection data, so they
# are listed here; dbus-python's own Introspect lists methods only.
WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""


def serve(log_path):
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    log = open(log_path, "a", buffering=1)
    items = []

    class Watcher(dbus.service.Object):
        @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
        def RegisterStatusNotifierItem(self, service, sender=None):
            # An item names its path, or its bus name (then it is at the usual path).
            name, path = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
            entry = name + path
            if entry not in items:
                items.append(entry)
            log.write("item %s\n" % entry)
            self.StatusNotifierItemRegistered(entry)
            watch_menu(name, path)

        @dbus.service.method(WATCHER, in_signature="s")
        def RegisterStatusNotifierHost(self, service):
            self.StatusNotifierHostRegistered()

        @dbus.service.signal(WATCHER, signature="s")
        def StatusNotifierItemRegistered(self, service):
            pass

        @dbus.service.signal(WATCHER, signature="s")
        def StatusNotifierItemUnregistered(self, service):
            pass

        @dbus.service.signal(WATCHER, signature="")
        def StatusNotifierHostRegistered(self):
            pass

        def props(self):
            return {
                "RegisteredStatusNotifierItems": dbus.Array(items, signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0),
            }

        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
        def Get(self, interface, prop):
            return self.props()[prop]

        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
        def GetAll(self, interface):
            return self.props()

        @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
        def Introspect(self):
            return WATCHER_XML

    def watch_menu(name, path):
        def on_signal(*args, member=None):
            log.write("signal %s\n" % member)

        for member in ("LayoutUpdated", "ItemsPropertiesUpdated"):
            bus.add_signal_receiver(on_signal, signal_name=member, dbus_interface=MENU,
                                    bus_name=name, member_keyword="member")

    watcher = Watcher(bus, WATCHER_PATH)
    # The host first: an item registers only once a host is known.
    host = "org.kde.StatusNotifierHost-%d" % os.getpid()
    names = [dbus.service.BusName(host, bus),
             dbus.service.BusName(WATCHER, bus, do_not_queue=True)]
    log.write("ready\n")
    GLib.MainLoop().run()


def item(bus):
    """The first registered item: (bus name, item path, menu path)."""
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    entries = watcher.Get(WATCHER, "RegisteredStatusNotifierItems",
                          dbus_interface=dbus.PROPERTIES_IFACE)
    if not entries:
        sys.exit("no item registered")
    entry = str(entries[0])
    name, path = entry[:entry.index("/")], entry[entry.index("/"):]
    menu = bus.get_object(name, path).Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE)
    return name, path, str(menu)


def menu_items(bus):
    name, _, menu_path = item(bus)
    menu = bus.get_object(name, menu_path)
    menu.AboutToShow(dbus.Int32(0), dbus_interface=MENU)
    _, layout = menu.GetLayout(dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"),
                               dbus_interface=MENU)
    rows = []
    for child in layout[2]:
        child_id, props = int(child[0]), child[1]
        rows.append((child_id, str(props.get("label", "")), bool(props.get("visible", True)),
                     str(props.get("toggle-type", "")), int(props.get("toggle-state", -1))))
    return menu, rows


def main():
    command = sys.argv[1]
    if command == "serve":
        serve(sys.argv[2])
        return
    bus = dbus.SessionBus()
    if command == "item":
        print("%s %s %s" % item(bus))
    elif command == "layout":
        for row in menu_items(bus)[1]:
            print("%d|%s|%s|%s|%d" % row)
    elif command == "click":
        menu, rows = menu_items(bus)
        ids = [row[0] for row in rows if row[1] == sys.argv[2]]
        if not ids:
            sys.exit("no item %r" % sys.argv[2])
        menu.Event(dbus.Int32(ids[0]), "clicked", dbus.Int32(0, variant_level=1),
                   dbus.UInt32(0), dbus_interface=MENU)
    elif command == "activate":
        name, path, _ = item(bus)
        bus.get_object(name, path).Activate(dbus.Int32(0), dbus.Int32(0), dbus_interface=ITEM)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
