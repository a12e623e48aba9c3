"""Walks the window's accessible tree through AT-SPI (run by atspi_window.sh).

Starts the program on a folder, waits for its scan, and looks, as a screen reader would,
for the menu bar's menus, the tree's rows read by name and size, and the treemap; then
moves the treemap's keyboard cursor and reads the tile's path and size from it.
"""
import re
import subprocess
import sys
import time

import pyatspi

exe, tree = sys.argv[1], sys.argv[2]
failures = []


def wait_for(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def app_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Varnelok - " + tree:
                return window
    return None


def walk(node, limit=20000):
    """Every accessible below node, parents first."""
    out, todo = [], [node]
    while todo and len(out) < limit:
        at = todo.pop(0)
        out.append(at)
        try:
            todo.extend(child for child in at if child is not None)
        except Exception:
            pass
    return out


program = subprocess.Popen([exe, tree], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
try:
    window = wait_for(app_window, 60)
    if window is None:
        seen = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
        program.poll()
        print("FAIL: no window 'Varnelok - %s' on the accessibility bus (applications there: %s; the program %s)"
              % (tree, seen, "runs" if program.returncode is None else "ended with %s" % program.returncode))
        sys.exit(1)
    def read_all():
        """Role, name and accessible of every node; one that goes away while it is read (the
        tree's rows are made again as the scan ends) is left out."""
        entries = []
        for n in walk(window):
            try:
                entries.append((n.getRoleName(), n.name, n))
            except Exception:
                pass
        return entries

    def problems(entries):
        found = []
        menus = {name for role, name, _ in entries if role in ("menu", "menu item")}
        for menu in ["File", "Sort by", "Show", "Help", "View", "Discover"]:
            if menu not in menus:
                found.append("no menu %r among %s" % (menu, sorted(menus)))
        for folder in ["media", "src"]:
            if not any(re.fullmatch(re.escape(folder) + r", \d+ (kb|MB)", name or "") for _, name, _ in entries):
                found.append("no row reads %r with its size" % folder)
        return found

    # Read again until everything is there or half a minute has gone.
    end = time.time() + 30
    entries = read_all()
    while problems(entries) and time.time() < end:
        time.sleep(0.5)
        entries = read_all()
    failures += problems(entries)
    if len(sys.argv) > 3:
        for role, name, n in entries:
            print(role, repr(name))

    # The dock that holds the map is called Treemap too: it is a frame.
    maps = [n for role, name, n in entries if name == "Treemap" and role not in ("filler", "frame")]
    if not maps:
        failures.append("no treemap among the accessibles")
    else:
        treemap = maps[0]
        if treemap.getRoleName() != "image":
            failures.append("the treemap's role is %r" % treemap.getRoleName())
        treemap.queryComponent().grabFocus()
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "Right"], check=False)
        described = wait_for(lambda: treemap.description, 10) or ""
        lines = described.split("\n")
        if not described.startswith(tree + "/"):
            failures.append("the treemap's current tile is %r, not a path below %s" % (described, tree))
        elif len(lines) < 2 or not re.fullmatch(r"\d+(\.\d)? (B|KiB|MiB|GiB|TiB)", lines[1]):
            failures.append("the tile %r has no size" % described)
        else:
            print("treemap's current tile: " + " / ".join(lines))
finally:
    program.terminate()
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()

for failure in failures:
    print("FAIL: " + failure)
if not failures:
    print("AT-SPI: the menus, the rows with their sizes and the treemap's tile are there")
sys.exit(1 if failures else 0)
