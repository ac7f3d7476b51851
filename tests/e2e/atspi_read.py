#!/usr/bin/python3
"""Reads what a screen reader would from a running program over AT-SPI.

usage: atspi_read.py [--describe | --press | --focused-cell | --focused] <application name> <id> [<id>...]
       atspi_read.py --list <application name>

An id is an accessible's name or its description (which keeps the control's
layout name, e.g. Edit1), or "Form2/Edit1" for one inside a window of that
description. Prints one line per id: the text of the first accessible found by
a walk of the application's accessible tree (its Text interface, else the
names of a table's cells, else its name); with --describe instead
"role|name|description|checked" (checked: "checked" or "-"). Exit status 1 when the application or an id is not
found. With --press, runs each one's first action (as a screen reader's
"activate" does) and prints its name. With --focused-cell, prints "row,col" of
the table's cell a screen reader is told has the focus, or an empty line.
With --focused, prints the description of the first accessible inside each id
(a window) whose state says it has the focus, or an empty line.
With --list, prints "role|name|description"
of every accessible in the application's tree, one per line, in the order of
a walk. Needs the session bus of the program.
"""
import sys

import dbus

ACC = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
TABLE = "org.a11y.atspi.Table"


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


def prop(bus, ref, name):
    obj = bus.get_object(ref[0], ref[1])
    return obj.Get(ACC, name, dbus_interface="org.freedesktop.DBus.Properties")


def children(bus, ref):
    obj = bus.get_object(ref[0], ref[1])
    return [(str(c[0]), str(c[1])) for c in obj.GetChildren(dbus_interface=ACC)]


def interfaces(bus, ref):
    return [str(i) for i in bus.get_object(ref[0], ref[1]).GetInterfaces(dbus_interface=ACC)]


def find(bus, ref, name, depth=0):
    if "/" in name:
        window, rest = name.split("/", 1)
        found = find(bus, ref, window, depth)
        return find(bus, found, rest, depth) if found else None
    if name in (str(prop(bus, ref, "Name")), str(prop(bus, ref, "Description"))):
        return ref
    if depth > 12:
        return None
    for child in children(bus, ref):
        found = find(bus, child, name, depth + 1)
        if found:
            return found
    return None


def text_of(bus, ref):
    ifaces = interfaces(bus, ref)
    obj = bus.get_object(ref[0], ref[1])
    if TEXT in ifaces:
        return str(obj.GetText(0, -1, dbus_interface=TEXT))
    if TABLE in ifaces:
        rows = int(obj.Get(TABLE, "NRows", dbus_interface="org.freedesktop.DBus.Properties"))
        cols = int(obj.Get(TABLE, "NColumns", dbus_interface="org.freedesktop.DBus.Properties"))
        cells = []
        for r in range(rows):
            row = []
            for c in range(cols):
                cell = obj.GetAccessibleAt(r, c, dbus_interface=TABLE)
                row.append(str(prop(bus, (str(cell[0]), str(cell[1])), "Name")))
            cells.append("|".join(row))
        return ";".join(cells)
    return str(prop(bus, ref, "Name"))


STATE_CHECKED = 4  # bits of AtspiStateType
STATE_FOCUSED = 12


def describe(bus, ref):
    obj = bus.get_object(ref[0], ref[1])
    role = str(obj.GetRoleName(dbus_interface=ACC))
    words = obj.GetState(dbus_interface=ACC)
    bits = int(words[0]) | (int(words[1]) << 32)
    checked = "checked" if bits & (1 << STATE_CHECKED) else "-"
    return "|".join([role, str(prop(bus, ref, "Name")), str(prop(bus, ref, "Description")),
                     checked])


def focused_cell(bus, ref):
    obj = bus.get_object(ref[0], ref[1])
    props = "org.freedesktop.DBus.Properties"
    rows = int(obj.Get(TABLE, "NRows", dbus_interface=props))
    cols = int(obj.Get(TABLE, "NColumns", dbus_interface=props))
    for r in range(rows):
        for c in range(cols):
            cell = obj.GetAccessibleAt(r, c, dbus_interface=TABLE)
            words = bus.get_object(str(cell[0]), str(cell[1])).GetState(dbus_interface=ACC)
            if int(words[0]) & (1 << STATE_FOCUSED):
                return "%d,%d" % (r, c)
    return ""


def focused(bus, ref):
    for inner in walk(bus, ref):
        if inner == ref:
            continue
        words = bus.get_object(inner[0], inner[1]).GetState(dbus_interface=ACC)
        if int(words[0]) & (1 << STATE_FOCUSED):
            return str(prop(bus, inner, "Description"))
    return ""


def walk(bus, ref, depth=0):
    yield ref
    if depth <= 12:
        for child in children(bus, ref):
            yield from walk(bus, child, depth + 1)


def press(bus, ref):
    obj = bus.get_object(ref[0], ref[1])
    obj.DoAction(0, dbus_interface="org.a11y.atspi.Action")
    return str(prop(bus, ref, "Name"))


def main():
    args = sys.argv[1:]
    show = text_of
    listing = bool(args) and args[0] == "--list"
    if listing:
        args = args[1:]
    elif args and args[0] == "--describe":
        show = describe
        args = args[1:]
    elif args and args[0] == "--press":
        show = press
        args = args[1:]
    elif args and args[0] == "--focused":
        show = focused
        args = args[1:]
    elif args and args[0] == "--focused-cell":
        show = focused_cell
        args = args[1:]
    app_name, names = args[0], args[1:]
    bus = a11y_bus()
    root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    app = next((a for a in children(bus, root) if str(prop(bus, a, "Name")) == app_name), None)
    if app is None:
        print("no application %r over AT-SPI" % app_name, file=sys.stderr)
        return 1
    if listing:
        for ref in walk(bus, app):
            role = str(bus.get_object(ref[0], ref[1]).GetRoleName(dbus_interface=ACC))
            print("|".join([role, str(prop(bus, ref, "Name")), str(prop(bus, ref, "Description"))]))
        return 0
    status = 0
    for name in names:
        ref = find(bus, app, name)
        if ref is None:
            print("no accessible %r" % name, file=sys.stderr)
            status = 1
            print("")
        else:
            print(show(bus, ref))
    return status


if __name__ == "__main__":
    sys.exit(main())
