#!/usr/bin/env python3
"""The desktop's input-method indicator, as far as the tests need it: a panel on the private
daemon's bus that writes each state the engine shows to the file the first argument names,
one line a change: the property's key, checked or not, and its symbol."""
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402


class Panel(IBus.PanelService):
    def __init__(self, bus, path):
        super().__init__(connection=bus.get_connection(), object_path=IBus.PATH_PANEL)
        self.path = path

    def record(self, prop):
        symbol = prop.get_symbol().get_text() if prop.get_symbol() else ""
        state = "checked" if prop.get_state() == IBus.PropState.CHECKED else "unchecked"
        with open(self.path, "a", encoding="utf-8") as out:
            out.write(f"{prop.get_key()} {state} {symbol}\n")

    def do_register_properties(self, props):
        index = 0
        while props.get(index) is not None:
            self.record(props.get(index))
            index += 1

    def do_update_property(self, prop):
        self.record(prop)


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("no input-method daemon")
    panel = Panel(bus, sys.argv[1])
    bus.request_name(IBus.SERVICE_PANEL, 0)
    print("listening", flush=True)
    GLib.MainLoop().run()
    del panel


main()
