#!/usr/bin/python3
"""Reads a tray icon's menu and tooltip over D-Bus, as a StatusNotifier host reads them.

    tray_item.py menu [SECONDS]
    tray_item.py tooltip [SECONDS]

Run as a program on a session bus where a StatusNotifier host (such as waybar) keeps the
watcher: waits up to SECONDS (30 when not given) for an item to register with it, then
prints its menu's text direction on the first line and the label of each entry, in the
menu's order, one a line; or its tooltip's text. Exit status 1 when no item registered or
what was asked could not be read. tray_menu_direction.py, which stands in for the host
itself, reads the menu with the same calls.

Run it with the system's Python: it needs the GObject bindings.
"""
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def read_property(bus, service, path, interface, name):
    reply = bus.call_sync(service, path, "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (interface, name)), GLib.VariantType("(v)"),
                          Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


def item_address(item, sender):
    """The bus name and object path of an item as it registered: by a path on the caller's
    connection (sender), by a bus name alone, or as the watcher lists it, name and path."""
    if item.startswith("/"):
        return sender, item
    if "/" in item:
        name, path = item.split("/", 1)
        return name, "/" + path
    return item, "/StatusNotifierItem"


def read_menu(bus, service, path):
    """The item's menu: its text direction and the labels of its entries, separators left
    out."""
    menu = read_property(bus, service, path, ITEM, "Menu")
    direction = read_property(bus, service, menu, MENU, "TextDirection")
    reply = bus.call_sync(service, menu, MENU, "GetLayout",
                          GLib.Variant("(iias)", (0, -1, ["label", "type", "visible"])),
                          None, Gio.DBusCallFlags.NONE, 10000, None)
    _, (_, _, children) = reply.unpack()
    labels = []
    for _, properties, _ in children:
        if properties.get("type") == "separator" or properties.get("visible", True) is False:
            continue
        labels.append(properties.get("label", ""))
    return direction, labels


def read_tooltip(bus, service, path):
    """The tooltip's text: its title, and below it the description when there is one."""
    _, _, title, description = read_property(bus, service, path, ITEM, "ToolTip")
    return title + ("\n" + description if description else "")


def registered(bus):
    try:
        return read_property(bus, WATCHER, "/StatusNotifierWatcher", WATCHER,
                             "RegisteredStatusNotifierItems")
    except GLib.Error:
        return []  # no watcher yet: the host is still starting


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[1] not in ("menu", "tooltip"):
        sys.stderr.write(__doc__)
        return 2
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) == 3 else 30)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    items = registered(bus)
    while not items and time.monotonic() < deadline:
        time.sleep(0.2)
        items = registered(bus)
    if not items:
        sys.stderr.write("tray_item: no item registered with the StatusNotifier watcher\n")
        return 1
    address = item_address(items[0], None)
    try:
        if sys.argv[1] == "menu":
            direction, labels = read_menu(bus, *address)
            print(direction)
            print("\n".join(labels))
        else:
            print(read_tooltip(bus, *address))
    except GLib.Error as error:
        sys.stderr.write(f"tray_item: the {sys.argv[1]} of {items[0]} could not be read: "
                         f"{error.message}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
