#!/usr/bin/python3
"""Prints the text of the tooltip a program shows, as a screen reader reads it.

    read_tray_tip.py PROGRAM

Prints the name of the first object with the tool-tip role below the program PROGRAM on
the session's accessibility bus; exit status 1 when it shows none. Run it with the system's
Python: it needs the GObject bindings of the AT-SPI library.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def tip(node, depth=0):
    if node is None or depth > 4:
        return None
    if node.get_role() == Atspi.Role.TOOL_TIP:
        return node.get_name()
    for i in range(node.get_child_count()):
        found = tip(node.get_child_at_index(i), depth + 1)
        if found is not None:
            return found
    return None


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(a)
        if program is not None and program.get_name() == sys.argv[1]:
            text = tip(program)
            if text is not None:
                sys.stdout.write(text + "\n")
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
