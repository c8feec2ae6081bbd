#!/usr/bin/python3
"""Chooses an entry of the companion's tray menu, as the desktop's tray does, and waits for a
window to show a text.

    tray_menu_click.py VANCAL_DESK SCREEN_PROBE ENTRY TITLE TEXT [--also TEXT]...
                       [--screenshot FILE.png] [--setting KEY=VALUE]... [--config DIR]

Run it on a display with a session bus of its own (with_xvfb.sh --dbus) and with the system's
Python, which has the GObject bindings. It stands in for the desktop's tray: it takes the
StatusNotifier watcher's name, starts the companion with a fresh settings folder (DIR, when
given, which is kept) whose saver section holds the settings given, and once the icon has
registered it sends the click of the menu entry labelled ENTRY over the icon's menu
interface. It then waits for a window titled TITLE whose texts, as a screen reader reads
them, hold TEXT and each --also TEXT, and saves the screen to FILE.png when asked.
Exit status 0 when the text shows; else it says what it saw and the companion's output.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tray_menu_direction import WATCHER, bus, read_property  # noqa: E402

WAIT_SECONDS = 60  # the sanitizer build starts slowly on a loaded machine
loop = GLib.MainLoop()
state = {"clicked": False, "texts": [], "error": None}


def find_entry(layout, label):
    """The id of the entry labelled `label` in a dbusmenu layout (id, properties, children)."""
    entry, properties, children = layout
    if properties.get("label") == label:
        return entry
    for child in children:
        found = find_entry(child, label)
        if found is not None:
            return found
    return None


def click(sender, item, label):
    path = item if item.startswith("/") else "/StatusNotifierItem"
    try:
        menu = read_property(sender, path, "org.kde.StatusNotifierItem", "Menu")
        layout = bus.call_sync(sender, menu, "com.canonical.dbusmenu", "GetLayout",
                               GLib.Variant("(iias)", (0, -1, [])), None,
                               Gio.DBusCallFlags.NONE, 10000, None).unpack()[1]
        entry = find_entry(layout, label)
        if entry is None:
            state["error"] = f"the menu has no entry \"{label}\""
            loop.quit()
            return False
        bus.call_sync(sender, menu, "com.canonical.dbusmenu", "Event",
                      GLib.Variant("(isvu)", (entry, "clicked", GLib.Variant("i", 0), 0)),
                      None, Gio.DBusCallFlags.NONE, 10000, None)
        state["clicked"] = True
    except GLib.Error as error:
        state["error"] = f"the tray menu could not be used: {error.message}"
        loop.quit()
    return False


def texts_of(node, depth=0):
    """The names of a window's objects, depth first, as a screen reader lists them."""
    if node is None or depth > 8:
        return []
    found = [node.get_name()] if node.get_name() else []
    for i in range(node.get_child_count()):
        found += texts_of(node.get_child_at_index(i), depth + 1)
    return found


def window_texts(title):
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is None or program.get_name() != "vancal-desk":
            continue
        for w in range(program.get_child_count()):
            window = program.get_child_at_index(w)
            if window is not None and window.get_name() == title:
                return texts_of(window)
    return None


def main():
    parser = argparse.ArgumentParser()
    for name in ("desk", "probe", "label", "title", "text"):
        parser.add_argument(name)
    parser.add_argument("--also", action="append", default=[])
    parser.add_argument("--screenshot")
    parser.add_argument("--config")
    parser.add_argument("--setting", action="append", default=[])
    arguments = parser.parse_args()
    label, title, text = arguments.label, arguments.title, arguments.text
    node = Gio.DBusNodeInfo.new_for_xml(WATCHER)
    items = []

    def on_call(connection, sender, path, interface, method, arguments, invocation):
        invocation.return_value(None)
        if method == "RegisterStatusNotifierItem":
            items.append(arguments.unpack()[0])
            GLib.idle_add(click, sender, items[-1], label)

    def on_property(connection, sender, path, interface, name):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[name]

    bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_property,
                        None)
    owned = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "RequestName",
                          GLib.Variant("(su)", ("org.kde.StatusNotifierWatcher", 4)),
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10000, None)
    if owned.unpack()[0] != 1:
        print("FAIL: the watcher's name is taken on this bus", file=sys.stderr)
        return 1
    # The accessibility bus is up before the program starts, as in a desktop session.
    Atspi.get_desktop(0)

    def look():
        if state["clicked"]:
            texts = window_texts(title)
            if texts is not None:
                state["texts"] = texts
                if all(any(wanted in seen for seen in texts)
                       for wanted in [text] + arguments.also):
                    state["shown"] = True
                    loop.quit()
                    return False
        return True

    with tempfile.TemporaryDirectory() as scratch:
        config = arguments.config or os.path.join(scratch, "config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "control.ini"), "w") as settings:
            settings.write("\n".join(["[ScreenSaver.VanCal]"] + arguments.setting) + "\n")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                   VANCAL_CONFIG_DIR=config, XDG_CONFIG_HOME=scratch)
        log = open(os.path.join(scratch, "desk.log"), "w+")
        started = subprocess.Popen([arguments.desk], env=env, stdout=log,
                                   stderr=subprocess.STDOUT)
        GLib.timeout_add_seconds(WAIT_SECONDS, loop.quit)
        GLib.timeout_add(200, look)
        GLib.child_watch_add(GLib.PRIORITY_DEFAULT, started.pid, lambda *_: loop.quit())
        loop.run()
        if state.get("shown") and arguments.screenshot:
            subprocess.run([arguments.probe, "save", arguments.screenshot], check=False)
        ended = started.poll()
        if ended is None:
            started.terminate()
            started.wait()
        if state.get("shown"):
            return 0
        if state["error"]:
            why = state["error"]
        elif ended is not None:
            why = f"vancal-desk ended with status {ended}"
        elif not state["clicked"]:
            why = f"vancal-desk registered no icon within {WAIT_SECONDS} s"
        elif state["texts"]:
            why = f"the window \"{title}\" shows {state['texts']}, not all of {[text] + arguments.also}"
        else:
            why = f"no window \"{title}\" showed within {WAIT_SECONDS} s"
        log.seek(0)
        print(f"FAIL: {why}\n--- its output:\n{log.read()}---", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
