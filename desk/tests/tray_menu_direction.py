#!/usr/bin/python3
"""Checks that a desktop which draws the companion's tray menu itself draws it in the
direction of the user's language, with the menu and the tooltip in that language.

    tray_menu_direction.py VANCAL_DESK [LANGUAGE]

Run it on a display with a session bus of its own (with_xvfb.sh --dbus) and with the system's
Python, which has the GObject bindings. It stands in for the desktop's tray: it takes the
StatusNotifier watcher's name on the bus, starts the companion with LANGUAGE ("ar" when not
given; "en" for English), and once the companion's icon has registered it reads the text
direction of the icon's menu, as the desktop's own menu drawing does, the menu's labels and
the icon's tooltip. Exit status 0 when the direction is the language's ("rtl" for Arabic,
"ltr" for English), the menu ends with the language's "quit" and the tooltip names the next
prayer in it; in English, no Arabic letter may show in either.
"""
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tray_item import item_address, read_menu, read_tooltip  # noqa: E402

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
# What each language's face shows: the menu's direction, its last entry, the tooltip's label
# of the next prayer, and whether the Arabic script may show.
FACES = {
    "ar": {"direction": "rtl", "quit": "خروج", "next": "الصلاة القادمة: ", "arabic": True},
    "en": {"direction": "ltr", "quit": "Quit", "next": "Next prayer: ", "arabic": False},
}

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()
items = []
found = {}


def take_item(sender, item):
    try:
        address = item_address(item, sender)
        found["direction"], found["labels"] = read_menu(bus, *address)
        found["tooltip"] = read_tooltip(bus, *address)
    except GLib.Error as error:
        found["error"] = error.message
        loop.quit()
        return False
    if not found["tooltip"]:
        return True  # the icon registered before its first tooltip: ask again shortly
    loop.quit()
    return False


def has_arabic_letter(text):
    return any("\u0600" <= letter <= "\u06ff" for letter in text)


def fault(face):
    """What the menu and the tooltip found do wrong for `face`, or None."""
    direction, labels, tooltip = found["direction"], found["labels"], found["tooltip"]
    if direction != face["direction"]:
        return f"the tray menu is drawn \"{direction}\", not \"{face['direction']}\""
    if not labels or labels[-1] != face["quit"]:
        return f"the tray menu's entries {labels} do not end with \"{face['quit']}\""
    if face["next"] not in tooltip:
        return f"the tooltip does not name the next prayer as \"{face['next']}\":\n{tooltip}"
    if not face["arabic"] and any(has_arabic_letter(text) for text in labels + [tooltip]):
        return f"Arabic shows in the menu {labels} or the tooltip:\n{tooltip}"
    return None


def on_call(connection, sender, path, interface, method, arguments, invocation):
    invocation.return_value(None)
    if method == "RegisterStatusNotifierItem":
        items.append(arguments.unpack()[0])
        GLib.timeout_add(100, take_item, sender, items[-1])


def on_property(connection, sender, path, interface, name):
    return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0)}[name]


def main():
    language = sys.argv[2] if len(sys.argv) > 2 else "ar"
    face = FACES[language]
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
        env = dict(os.environ, VANCAL_CONFIG_DIR=scratch, XDG_CONFIG_HOME=scratch,
                   LANGUAGE=language)
        log = open(os.path.join(scratch, "desk.log"), "w+")
        desk = subprocess.Popen([sys.argv[1]], env=env, stdout=log, stderr=subprocess.STDOUT)
        GLib.timeout_add_seconds(WAIT_SECONDS, loop.quit)
        GLib.child_watch_add(GLib.PRIORITY_DEFAULT, desk.pid, lambda *_: loop.quit())
        loop.run()
        ended = desk.poll()
        if ended is None:
            desk.terminate()
            desk.wait()
        if "tooltip" in found and found["tooltip"]:
            why = fault(face)
            if why is None:
                return 0
        elif "error" in found:
            why = f"the tray menu could not be read: {found['error']}"
        elif "tooltip" in found:
            why = f"the icon's tooltip stayed empty for {WAIT_SECONDS} s"
        elif ended is not None:
            why = f"vancal-desk ended with status {ended} before its icon registered"
        else:
            why = f"vancal-desk registered no icon within {WAIT_SECONDS} s"
        log.seek(0)
        print(f"FAIL: {why}\n--- its output:\n{log.read()}---", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
