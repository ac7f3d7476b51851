#!/usr/bin/python3
"""A tray panel's menu as a screen reader hears of it, and the tray item's properties.

  panel_menu.py watch APPS FILE whenever an item of a menu of one of APPS
                                (accessible names, comma-separated) gets the focus, writes that menu's shown
                                items to FILE, one a line, then "end":
                                name|checkable|checked|x,y,w,h (screen pixels;
                                checkable and checked are "yes" or "-")
  panel_menu.py apps            the accessible applications' names, one a line
  panel_menu.py item            the one registered item's properties, one a line:
                                NAME=VALUE, or NAME!error for one that fails;
                                IconPixmap as WxH:bytes,...; ToolTip as its title
Panels' popup menus are no children of their application in AT-SPI (Qt and GTK
leave them out), so the menu is found through the focus event of its item.
Needs the session bus of the panel.
"""
import os
import sys

import dbus

PROPS = "org.freedesktop.DBus.Properties"
ITEM_PROPERTIES = ("Category", "Id", "Title", "Status", "WindowId", "IconThemePath", "Menu",
                   "ItemIsMenu", "IconName", "IconPixmap", "OverlayIconName",
                   "OverlayIconPixmap", "AttentionIconName", "AttentionIconPixmap",
                   "AttentionMovieName", "ToolTip")
MENU_ROLES = ("menu item", "check menu item", "radio menu item")


def watch(app_names, path):
    import pyatspi

    def yes(flag):
        return "yes" if flag else "-"

    def on_event(event):
        try:
            source = event.source
            app, role = source.getApplication().name, source.getRoleName()
            # Every event heard goes to the log, for a menu that is not heard of.
            print("%s %s %s" % (event.type, app, role), flush=True)
            if app not in app_names.split(",") or role not in MENU_ROLES:
                return
            # The menu, its items and their states from the application now,
            # not as an earlier opening of a menu left them in the cache: a
            # panel may build the menu anew, and the old objects are gone.
            source.clearCache()
            menu = source.parent
            menu.clearCache()
            lines = []
            for i in range(menu.childCount):
                child = menu.getChildAtIndex(i)
                try:
                    child.clearCache()
                    state = child.getState()
                    if not state.contains(pyatspi.STATE_SHOWING):
                        continue
                    e = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    lines.append("%s|%s|%s|%d,%d,%d,%d" % (
                        child.name, yes(state.contains(pyatspi.STATE_CHECKABLE)),
                        yes(state.contains(pyatspi.STATE_CHECKED)), e.x, e.y, e.width, e.height))
                except Exception:
                    continue  # a hidden item's object may answer nothing
            # Written whole and then renamed: a reader never sees half a menu.
            with open(path + ".new", "w") as out:
                out.write("\n".join(lines + ["end"]) + "\n")
            os.replace(path + ".new", path)
        except Exception as e:
            print("watch: %s" % e, file=sys.stderr)

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:selected")
    print("ready", flush=True)
    pyatspi.Registry.start()


def item_properties():
    bus = dbus.SessionBus()
    watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    entries = watcher.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems",
                          dbus_interface=PROPS)
    if len(entries) != 1:
        sys.exit("%d items registered: %s" % (len(entries), ", ".join(map(str, entries))))
    entry = str(entries[0])
    # An entry is a bus name and a path, or a bus name alone (the usual path then).
    name, path = (entry.split("/", 1)[0], "/" + entry.split("/", 1)[1]) if "/" in entry \
        else (entry, "/StatusNotifierItem")
    item = bus.get_object(name, path)
    for prop in ITEM_PROPERTIES:
        try:
            value = item.Get("org.kde.StatusNotifierItem", prop, dbus_interface=PROPS)
        except dbus.DBusException as e:
            print("%s!%s" % (prop, e.get_dbus_name()))
            continue
        if prop.endswith("Pixmap"):
            value = ",".join("%dx%d:%d" % (int(w), int(h), len(data)) for w, h, data in value)
        elif prop == "ToolTip":
            value = str(value[2])
        elif isinstance(value, dbus.Boolean):
            value = "true" if value else "false"
        print("%s=%s" % (prop, value))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "watch":
        watch(sys.argv[2], sys.argv[3])
    elif sys.argv[1:] == ["item"]:
        item_properties()
    elif sys.argv[1:] == ["apps"]:
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            print(app.name if app is not None else "(gone)")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
