#!/usr/bin/python3
"""Opens the converter's dialog from its menu as a screen reader user does, and prints the
dialog's day field.

    open_dialog.py

Waits for the menu command "تحويل التاريخ" on the session's accessibility bus, presses it,
then waits for a second window titled "تحويل التاريخ" (the dialog over the main window) and
prints the text of its day field (the control with id 103). Exit status 1 when the command
or the dialog never showed.

Run it with the system's Python: it needs the GObject bindings of the AT-SPI library.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TITLE = "تحويل التاريخ"


def below(node, depth=0):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if depth < 8:
            yield from below(child, depth + 1)


def waited(find, seconds=30):
    for _ in range(seconds * 10):
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    return None


def menu_command():
    for node in below(Atspi.get_desktop(0)):
        if node.get_role_name() == "menu item" and node.get_name() == TITLE:
            return node
    return None


def dialog():
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is None:
            continue
        windows = [program.get_child_at_index(w) for w in range(program.get_child_count())]
        titled = [w for w in windows if w is not None and w.get_name() == TITLE]
        if len(titled) >= 2:
            return titled[-1]
    return None


command = waited(menu_command)
if command is None:
    sys.exit("the menu command never showed")
command.do_action(0)
shown = waited(dialog)
if shown is None:
    sys.exit("the dialog never showed")
day = waited(lambda: next((n for n in below(shown) if n.get_description() == "103"), None), 10)
print(day.get_name() if day is not None else "")
