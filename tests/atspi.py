#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
"""Reads and works the running program through AT-SPI, as a screen reader
would. Commands:
  counter       print the Step 1 phrase counter ("n / total")
  windows       print the program's showing windows, a line each: "TITLE WxH"
  press NAME    press the button called NAME in a showing window
  describe NAME print the description of the showing button called NAME
  checked NAME  print "checked" or "not checked" for the showing button
                called NAME (Qt 6.4 tells a reader "checked" but not
                "checkable": a button that starts and stops, as "Record")
  close TITLE   close the showing window called TITLE as its close button does
  note          print the name of the showing notification (a note that
                readers announce)
  picture NAME  print the description of the showing graphic called NAME
  announced SECONDS
                print "ready" once listening, then for SECONDS what the
                program tells a reader of on its own, a line each:
                "showing ROLE: NAME" for a notification or alert that
                shows, "description NAME: DESCRIPTION" for a control whose
                description changes
It ends with status 1 when what it looks for is not there."""
import re
import sys

import pyatspi
from gi.repository import GLib

NOTES = (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_ALERT)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def windows():
    """The program's showing windows (it lists the hidden ones too)."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zarvo":
            return [w for w in app
                    if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]
    return []


def act(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    return False


def main(command, *args):
    if command == "counter":
        pattern = re.compile(r"^\d+ / \d+$")
        for node in (n for w in windows() for n in walk(w)):
            if node.name and pattern.match(node.name):
                print(node.name)
                return 0
    elif command == "windows":
        for window in windows():
            size = window.queryComponent().getSize()
            print(f"{window.name} {size[0]}x{size[1]}")
        return 0
    elif command == "press":
        for node in (n for w in windows() for n in walk(w)):
            if node.name == args[0] and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                    node.getState().contains(pyatspi.STATE_SHOWING) and act(node, "Press"):
                return 0
    elif command == "describe":
        for node in (n for w in windows() for n in walk(w)):
            if node.name == args[0] and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                    node.getState().contains(pyatspi.STATE_SHOWING):
                print(node.description)
                return 0
    elif command == "checked":
        for node in (n for w in windows() for n in walk(w)):
            state = node.getState()
            if node.name == args[0] and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                    state.contains(pyatspi.STATE_SHOWING):
                print("checked" if state.contains(pyatspi.STATE_CHECKED) else "not checked")
                return 0
    elif command == "picture":
        for node in (n for w in windows() for n in walk(w)):
            if node.name == args[0] and node.getRole() == pyatspi.ROLE_IMAGE and \
                    node.getState().contains(pyatspi.STATE_SHOWING):
                print(node.description)
                return 0
    elif command == "note":
        for node in (n for w in windows() for n in walk(w)):
            if node.getRole() in NOTES and node.getState().contains(pyatspi.STATE_SHOWING):
                print(node.name)
                return 0
    elif command == "announced":
        def told(event):
            try:
                if event.host_application.name != "zarvo":
                    return
                source = event.source
                if event.type.startswith("object:state-changed:showing"):
                    if event.detail1 and source.getRole() in NOTES:
                        print(f"showing {source.getRoleName()}: {source.name}", flush=True)
                else:
                    print(f"description {source.name}: {source.description}", flush=True)
            except Exception:  # an object gone meanwhile
                pass

        pyatspi.Registry.registerEventListener(
            told, "object:state-changed:showing",
            "object:property-change:accessible-description")
        # The program hears of the listener on its own bus first.
        GLib.timeout_add(500, lambda: print("ready", flush=True) and False)
        GLib.timeout_add(int(float(args[0]) * 1000), pyatspi.Registry.stop)
        pyatspi.Registry.start()
        return 0
    elif command == "close":
        for window in windows():
            if window.name == args[0] and act(window, "Close"):
                return 0
    print(f"{command}: nothing found for {' '.join(args) or 'it'}", file=sys.stderr)
    return 1


sys.exit(main(*sys.argv[1:]))
