#!/usr/bin/python3
"""Prints the themes that MATE's screen-saver preferences list, as a screen reader reads them.

    listed_themes.py [SECONDS]

Waits up to SECONDS (10 when not given) for mate-screensaver-preferences on the session's
accessibility bus to show its list of themes, then prints the name of each, one a line, in
the list's order. Exit status 1 when no list showed.

Run it with the system's Python: it needs the GObject bindings of the AT-SPI library.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PROGRAM = "mate-screensaver-preferences"


def tables(node, found, depth=0):
    """Every table below the node; the list of themes is the dialog's only one."""
    if depth > 40:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() in (Atspi.Role.TREE_TABLE, Atspi.Role.TABLE):
            found.append(child)
        else:
            tables(child, found, depth + 1)


def listed():
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is None or program.get_name() != PROGRAM:
            continue
        found = []
        tables(program, found)
        for table in found:
            names = [cell.get_name() for cell in
                     (table.get_child_at_index(i) for i in range(table.get_child_count()))
                     if cell is not None and cell.get_role() == Atspi.Role.TABLE_CELL]
            # The list is filled after the dialog shows: an empty one is not read yet.
            if any(names):
                return names
    return []


def main():
    if len(sys.argv) > 2:
        sys.stderr.write(__doc__)
        return 2
    deadline = time.monotonic() + (float(sys.argv[1]) if len(sys.argv) == 2 else 10)
    names = listed()
    while not names and time.monotonic() < deadline:
        time.sleep(0.2)
        names = listed()
    if not names:
        sys.stderr.write(f"listed_themes: {PROGRAM} showed no list of themes\n")
        return 1
    print("\n".join(name for name in names if name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
