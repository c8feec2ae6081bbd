#!/usr/bin/python3
"""Checks that a desktop which draws the companion's tray menu itself draws it right to left.

    tray_menu_direction.py VANCAL_DESK

Run it on a display with a session bus of its own (with_xvfb.sh --dbus) and with the system's
Python, which has the GObject bindings. It stands in for the desktop's tray: it takes the
StatusNotifier watcher's name on the bus, starts the companion, and once the companion's icon
has registered it reads the text direction of the icon's menu, as the desktop's own menu
drawing does. Exit status 0 when that is "rtl".
"""
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tray_item import item_address, read_menu  # noqa: E402

WATCHER = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  </interface>
</node>"""
WAIT_SECONDS = 60  # the sanitizer build starts slowly on a loaded machine

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()
items = []
found = {}


def take_menu(sender, item):
    try:
        found["direction"], _ = read_menu(bus, *item_address(item, sender))
    except GLib.Error as error:
        found["error"] = error.message
    loop.quit()
    return False


def on_call(connection, sender, path, interface, method, arguments, invocation):
    invocation.return_value(None)
    if method == "RegisterStatusNotifierItem":
        items.append(arguments.unpack()[0])
        GLib.idle_add(take_menu, sender, items[-1])


def on_property(connection, sender, path, interface, name):
    return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0)}[name]


def main():
    node = Gio.DBusNodeInfo.new_for_xml(WATCHER)
    bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_property,
                        None)
    owned = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", ("org.kde.StatusNotifierWatcher", 4)),
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10000, None)
    if owned.unpack()[0] != 1:
        print("FAIL: the watcher's name is taken on this bus", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, VANCAL_CONFIG_DIR=scratch, XDG_CONFIG_HOME=scratch)
        log = open(os.path.join(scratch, "desk.log"), "w+")
        desk = subprocess.Popen([sys.argv[1]], env=env, stdout=log, stderr=subprocess.STDOUT)
        GLib.timeout_add_seconds(WAIT_SECONDS, loop.quit)
        GLib.child_watch_add(GLib.PRIORITY_DEFAULT, desk.pid, lambda *_: loop.quit())
        loop.run()
        ended = desk.poll()
        if ended is None:
            desk.terminate()
            desk.wait()
        direction = found.get("direction")
        if direction == "rtl":
            return 0
        if direction is not None:
            why = f"the tray menu is drawn \"{direction}\", not \"rtl\""
        elif "error" in found:
            why = f"the tray menu could not be read: {found['error']}"
        elif ended is not None:
            why = f"vancal-desk ended with status {ended} before its icon registered"
        else:
            why = f"vancal-desk registered no icon within {WAIT_SECONDS} s"
        log.seek(0)
        print(f"FAIL: {why}\n--- its output:\n{log.read()}---", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
