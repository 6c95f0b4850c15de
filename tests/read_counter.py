#!/usr/bin/env python3
"""Reads the Step 1 phrase counter of the running program through AT-SPI,
as a screen reader would, and prints its name ("n / total")."""
import re
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def main():
    pattern = re.compile(r"^\d+ / \d+$")
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "zarvo":
            continue
        for node in walk(app):
            if node.name and pattern.match(node.name):
                print(node.name)
                return 0
    print("no counter found", file=sys.stderr)
    return 1


sys.exit(main())
