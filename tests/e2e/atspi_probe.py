#!/usr/bin/env python3
"""The calculator as a screen reader sees it through AT-SPI (the accessibility bus of the session).

Usage: atspi_probe.py COMMAND [ARG...]
  frame                 prints the role and name of the calculator's top level: "frame|RPN Calculator"
  press NAME...         presses each key, found by its accessible name, through its first action
  text                  prints the display's text (its lines, one per line)
  watch-pressed SECONDS prints "pressed NAME 1|0" for each key's pressed state change meanwhile
Exits 1 when the calculator, a key or the display is not found.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def calculator_frame():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            top = app.get_child_at_index(j)
            if top is not None and top.get_name() == "RPN Calculator":
                return top
    return None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(frame, role, name=None):
    for node in descendants(frame):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    frame = calculator_frame()
    if frame is None:
        fail("no top level named RPN Calculator on the accessibility bus")
    if command == "frame":
        print(f"{frame.get_role_name()}|{frame.get_name()}")
    elif command == "press":
        for name in args:
            key = find(frame, Atspi.Role.PUSH_BUTTON, name)
            if key is None:
                fail(f"no key named {name}")
            key.get_action_iface().do_action(0)
            time.sleep(0.5)
    elif command == "text":
        display = find(frame, Atspi.Role.TEXT)
        if display is None:
            fail("no display (text) found")
        text = display.get_text_iface()
        print(text.get_text(0, text.get_character_count()))
    elif command == "watch-pressed":
        def on_event(event):
            print(f"pressed {event.source.get_name()} {event.detail1}", flush=True)

        listener = Atspi.EventListener.new(on_event)
        listener.register("object:state-changed:pressed")
        print("watching", flush=True)
        GLib.timeout_add(int(float(args[0]) * 1000), Atspi.event_quit)
        Atspi.event_main()
    else:
        fail(f"unknown command {command}")


main()
