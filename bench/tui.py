#!/usr/bin/env python3
"""The terminal interface against --print --depth=0 and ncdu, through a pseudo-terminal.

    tui.py VARNELOK [TREE] [--runs N] [--wide N]

Time to the first full screen: from the start of the program to the moment its output
holds the footer of the list ("Objects:" for varnelok --tui, "Total disk usage:" for ncdu),
beside the time of `varnelok --print --depth=0 TREE`. Then the time each key takes to be
answered (from the key written to the last byte of the screen's update) on a folder of
--wide entries (default 100,000 files, made once under /var/tmp) and on TREE. TREE defaults
to $VARNELOK_BENCH_TREE or /var/tmp/varnelok-bench-tree (bench/make_tree.py makes it).
"""
import argparse
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import time

ROWS, COLUMNS = 24, 80


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    return pid, fd


def read_until(fd, marker, limit=600.0):
    """Reads until marker has come; returns the time it came."""
    seen = b""
    end = time.monotonic() + limit
    while marker not in seen:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
        if not ready:
            raise RuntimeError(f"no {marker!r} within {limit} s")
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            raise RuntimeError(f"the program ended before {marker!r}")
        seen = seen[-len(marker):] + chunk
    return time.monotonic()


def drain(fd, quiet=0.05, first=None):
    """Reads until nothing comes for quiet seconds (the first byte waited for up to first
    seconds); returns the time of the last byte."""
    last = None
    while True:
        ready, _, _ = select.select([fd], [], [], quiet if last is not None or first is None else first)
        if not ready:
            return last
        try:
            if not os.read(fd, 65536):
                return last
        except OSError:
            return last
        last = time.monotonic()


def finish(pid, fd, key=b"q"):
    try:
        os.write(fd, key)
        drain(fd, 0.2)
    except OSError:
        pass
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def first_screen(argv, marker, quit_key=b"q"):
    start = time.monotonic()
    pid, fd = spawn(argv)
    try:
        return read_until(fd, marker) - start
    finally:
        finish(pid, fd, quit_key)


def print_time(varnelok, tree):
    start = time.monotonic()
    subprocess.run([varnelok, "--print", "--depth=0", tree], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    return time.monotonic() - start


def key_times(varnelok, tree, keys):
    """Each key's answer time in ms, in the order sent."""
    pid, fd = spawn([varnelok, "--tui", tree])
    times = []
    try:
        read_until(fd, b"Objects:")
        drain(fd)
        for key in keys:
            sent = time.monotonic()
            os.write(fd, key)
            last = drain(fd, first=5.0)
            times.append((key.decode(errors="replace"), None if last is None else (last - sent) * 1000))
    finally:
        finish(pid, fd)
    return times


def wide_folder(count):
    path = f"/var/tmp/varnelok-tui-wide-{count}"
    done = os.path.join(path, ".complete")
    if not os.path.exists(done):
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(os.path.join(path, "wide"))
        for i in range(count):
            with open(os.path.join(path, "wide", f"f{i:07d}"), "wb") as f:
                f.write(b"x" * (i % 4096))
        open(done, "w").close()
    return os.path.join(path, "wide")


def median_line(name, values):
    print(f"{name:34s} median {statistics.median(values):8.3f} s  min {min(values):8.3f} s  ({len(values)} runs)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree", nargs="?", default=os.environ.get("VARNELOK_BENCH_TREE", "/var/tmp/varnelok-bench-tree"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--wide", type=int, default=100000)
    args = parser.parse_args()
    varnelok = os.path.abspath(args.varnelok)
    ncdu = shutil.which("ncdu")

    results = {"print": [], "tui": [], "ncdu": []}
    for _ in range(args.runs):   # alternating, so that a change of load hits all alike
        results["print"].append(print_time(varnelok, args.tree))
        results["tui"].append(first_screen([varnelok, "--tui", args.tree], b"Objects:"))
        if ncdu:
            results["ncdu"].append(first_screen([ncdu, args.tree], b"Total disk usage:"))
    print(f"tree {args.tree}")
    median_line("varnelok --print --depth=0", results["print"])
    median_line("varnelok --tui, first screen", results["tui"])
    if ncdu:
        median_line("ncdu, first screen", results["ncdu"])
    ratio = statistics.median(results["tui"]) / statistics.median(results["print"])
    print(f"--tui / --print --depth=0: {ratio:.2f}x")

    keys = [b"n", b"s", b"s", b"C", b"M", b"a", b"a", b"j", b"\x1bOB", b"c", b"g", b"i", b"i", b"\x1bOF", b"\x1bOH", b"/", b"f", b"1", b"\r", b"q"]
    wide = wide_folder(args.wide)
    for name, folder in ((f"a folder of {args.wide} files", os.path.dirname(wide)), ("the tree", args.tree)):
        times = key_times(varnelok, folder, [b"\r"] + keys if folder != args.tree else keys)
        answered = [t for _, t in times if t is not None]
        print(f"keys on {name}: " + ", ".join(f"{k!r} {t:.1f} ms" if t is not None else f"{k!r} -" for k, t in times))
        if answered:
            print(f"  slowest {max(answered):.1f} ms")


if __name__ == "__main__":
    sys.exit(main())
