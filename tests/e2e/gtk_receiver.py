#!/usr/bin/env python3
"""A GTK program for the end-to-end tests to type into: one text view in a window titled by the
first argument; after every change its whole text (UTF-8) is in the file the second names."""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def main():
    title, path = sys.argv[1], sys.argv[2]
    window = Gtk.Window(title=title)
    window.set_default_size(500, 300)
    view = Gtk.TextView()
    window.add(view)
    buffer = view.get_buffer()

    def changed(_buffer):
        # Whole or not at all: a reader never sees half a write.
        text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
        with open(path + ".partial", "w", encoding="utf-8") as out:
            out.write(text)
        os.replace(path + ".partial", path)

    buffer.connect("changed", changed)
    # Shift+F10 is among the keys typed: its menu would take the keys that follow.
    view.connect("popup-menu", lambda _view: True)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    Gtk.main()


main()
