#!/usr/bin/env python3
"""Large-tree checks that are too slow for the unit tests: a tree of a million folders, a
folder of 200,000 entries and a chain of 100,000 folders, each printed by varnelok on one
thread and on the default number, which must agree line for line. Prints times and peak
memory. The trees go to /dev/shm (memory), and are removed afterwards.

    stress.py VARNELOK
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def run(command):
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, capture_output=True)
        elapsed = time.perf_counter() - start
        peak = int(report.read().split()[-1])
    return done, elapsed, peak


def million_folders(root):
    for i in range(1000):
        top = os.path.join(root, f"t{i:03d}")
        os.mkdir(top)
        for j in range(999):
            os.mkdir(os.path.join(top, f"f{j:03d}"))
        with open(os.path.join(top, "file"), "wb") as f:
            f.truncate(i)


def wide_folder(root):
    for i in range(200000):
        with open(os.path.join(root, f"entry{i}"), "wb") as f:
            f.truncate(i % 5000)


def deep_chain(root):
    fd = os.open(root, os.O_RDONLY)
    for _ in range(100000):
        os.mkdir("d", dir_fd=fd)
        below = os.open("d", os.O_RDONLY, dir_fd=fd)
        os.close(fd)
        fd = below
    os.close(fd)


def main():
    varnelok = sys.argv[1]
    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    failures = 0
    # The chain prints to depth 1 only: its full print would indent 100,000 lines by up to
    # 200,000 blanks each.
    for name, build, depth in (("a million folders", million_folders, []),
                               ("a folder of 200000 entries", wide_folder, []),
                               ("a chain of 100000 folders", deep_chain, ["--depth=1"])):
        root = tempfile.mkdtemp(prefix="varnelok-stress-", dir=base)
        try:
            build(root)
            outputs = []
            for threads in ([], ["--threads=1"]):
                done, elapsed, peak = run([varnelok, "--print", "--sort=2", *depth, *threads, root])
                outputs.append(done.stdout.replace(root.encode(), b"ROOT"))
                lines = done.stdout.count(b"\n")
                print(f"{name:28} {' '.join(threads) or 'default threads':16} {elapsed:6.2f} s "
                      f"{peak / 1024:7.1f} MiB  exit {done.returncode}  {lines} lines  {done.stdout.splitlines()[-1].decode()}")
                failures += done.returncode != 0
            # The free space may move between runs; everything else must agree.
            first, second = ([l for l in o.splitlines() if not l.startswith(b"Free Space")] for o in outputs)
            if first != second:
                print(f"{name}: one thread and many disagree")
                failures += 1
        finally:
            subprocess.run(["rm", "-rf", root])
    print("stress: all agree" if failures == 0 else f"stress: {failures} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
