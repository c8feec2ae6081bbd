#!/usr/bin/python3
"""Prints the controls of a shown window as a screen reader sees them.

    read_window.py TITLE [SECONDS]

Waits up to SECONDS (10 when not given) for a window titled TITLE, in any program on the
session's accessibility bus, then prints, for every window of that title, one line for each
control that carries an id (the desktop layer puts a control's id in its accessible
description): the id, the role and the name, separated by tabs, in the window's order. The entries of a list or a combo box follow
their control as lines of the form "ID<tab>entry<tab>TEXT". Exit status 1 when no such
window showed.

Run it with the system's Python: it needs the GObject bindings of the AT-SPI library.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_windows(title):
    """Every window titled TITLE: a saver's full-screen window and its password request may
    share one."""
    found = []
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is None:
            continue
        for w in range(program.get_child_count()):
            window = program.get_child_at_index(w)
            if window is not None and window.get_name() == title:
                found.append(window)
    return found


def entries(node):
    """The texts of the list entries below a control, in order."""
    found = []
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == Atspi.Role.LIST_ITEM:
            found.append(child.get_name())
        else:
            found.extend(entries(child))
    return found


def controls(node, lines):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        control_id = child.get_description()
        if control_id:
            lines.append(f"{control_id}\t{child.get_role_name()}\t{child.get_name()}")
            lines.extend(f"{control_id}\tentry\t{text}" for text in entries(child))
        else:
            controls(child, lines)


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    title = sys.argv[1]
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) == 3 else 10)
    windows = find_windows(title)
    while not windows and time.monotonic() < deadline:
        time.sleep(0.1)
        windows = find_windows(title)
    if not windows:
        sys.stderr.write(f"read_window: no window titled {title!r}\n")
        return 1
    lines = []
    for window in windows:
        controls(window, lines)
    sys.stdout.write("".join(line + "\n" for line in lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
