#!/usr/bin/env python3
"""Fails on an include that looks up: the rooms of the source tree and who may include whom.

Usage: include_rooms.py [ROOT]. Prints one line per forbidden include (file:line: what and
why) and exits 1 when there is any, 0 otherwise.
"""
import os
import re
import sys

# The rooms inside ui/, lowest first. A room includes its own files and those of rooms
# below it; rooms of the same height (panes and the About box) do not include each other.
UI_HEIGHTS = {"base": 1, "tree": 2, "panes": 3, "About": 3, "actions": 4, "main": 5}

# The layers below the window, and which layers each may include.
LAYER_INCLUDES = {
    "core": {"core"},
    "platform": {"core", "platform"},
    # The terminal interface sets up its scans as the headless modes do; the program loads
    # it by name, so app includes nothing of it.
    "tui": {"core", "platform", "app", "tui"},
    "app": {"core", "platform", "app"},
    "ui": {"core", "platform", "ui"},
}

# System headers of libraries that a layer does not link, by what they are called.
QT = re.compile(r"^Q[A-Za-z]")
LIBRARIES = re.compile(r"^(Q[A-Za-z]|gio/|glib|unicode/|zlib\.h)")
NO_FOREIGN = {"core": (LIBRARIES, "Qt, GLib, ICU or zlib"), "platform": (QT, "Qt"), "tui": (QT, "Qt")}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def room_of(path):
    """(layer, ui room) of a path relative to the root: ("ui", "panes"), ("core", None), or None."""
    parts = path.split("/")
    if parts[0] not in LAYER_INCLUDES:
        return None
    if parts[0] == "ui":
        return ("ui", parts[1] if len(parts) > 2 else "")
    return (parts[0], None)


def forbidden(source, target):
    """Why source may not include target (both relative to the root), or None when it may."""
    have, want = room_of(source), room_of(target)
    if have is None or want is None:
        return None
    if want[0] not in LAYER_INCLUDES[have[0]]:
        return f"{have[0]} does not include {want[0]}"
    if have[0] != "ui" or want[0] != "ui" or have[1] == want[1]:
        return None
    if have[1] not in UI_HEIGHTS or want[1] not in UI_HEIGHTS:
        return f"ui/{have[1] or '.'} and ui/{want[1] or '.'}: every ui file sits in a room"
    if UI_HEIGHTS[want[1]] >= UI_HEIGHTS[have[1]]:
        return f"ui/{have[1]} does not include ui/{want[1]}, which is not below it"
    return None


def resolve(root, source, name):
    """The path relative to root that a quoted include names: from the root, else beside source."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if "/" not in name or name.startswith("."):
        if os.path.exists(os.path.join(root, beside)):
            return beside
    return name


def check_file(root, source):
    problems = []
    layer = room_of(source)[0]
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == "<":
                pattern, what = NO_FOREIGN.get(layer, (None, ""))
                if pattern and pattern.match(name):
                    problems.append(f"{source}:{number}: <{name}>: {layer} includes no {what}")
                continue
            why = forbidden(source, resolve(root, source, name))
            if why:
                problems.append(f'{source}:{number}: "{name}": {why}')
    return problems


def check_tree(root):
    problems = []
    for layer in sorted(LAYER_INCLUDES):
        for folder, _, files in sorted(os.walk(os.path.join(root, layer))):
            for name in sorted(files):
                if name.endswith(SOURCES):
                    source = os.path.relpath(os.path.join(folder, name), root)
                    problems += check_file(root, source)
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check_tree(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
