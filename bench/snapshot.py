#!/usr/bin/env python3
"""Times saving and opening scans on the benchmark tree, with a warm cache.

    snapshot.py VARNELOK TREE [--runs N] [--dir DIR]

Compares, with the commands taking turns round after round:
  - the plain scan (varnelok --print --depth=0) and the export of the same tree to a file
    (--export=FILE: written in full, flushed to the disk, renamed) and to standard output;
  - the import of that file (--print --depth=0 --import=FILE) and ncdu reading the same
    file (ncdu -f FILE -o /dev/null);
and the peak memory of the scan and of the import. The targets: export at most 1.5 times
the scan, import at most 1.0 s, import memory no more than the scan's.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def wall(command):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null, stdin=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{' '.join(command)} failed with status {status}")
    return elapsed


def peak(command):
    """Peak resident KiB of one run, from /usr/bin/time."""
    with open(os.devnull, "wb") as null, tempfile.NamedTemporaryFile("r") as report:
        subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=null, stderr=null,
                        stdin=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--dir", default="/var/tmp", help="where the saved scan is written (same disk as usual)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="varnelok-snapshot-", dir=args.dir)
    saved = os.path.join(work, "scan.json")
    try:
        subprocess.check_call([args.varnelok, f"--export={saved}", args.tree])
        commands = {
            "scan": [args.varnelok, "--print", "--depth=0", args.tree],
            "export to a file": [args.varnelok, f"--export={os.path.join(work, 'again.json')}", args.tree],
            "export to stdout": [args.varnelok, "--export=-", args.tree],
            "import": [args.varnelok, "--print", "--depth=0", f"--import={saved}"],
        }
        if shutil.which("ncdu"):
            commands["ncdu -f FILE -o /dev/null"] = ["ncdu", "-f", saved, "-o", "/dev/null"]
        for command in commands.values():   # warm the cache
            wall(command)
        times = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                times[name].append(wall(command))
        peaks = {name: max(peak(commands[name]) for _ in range(2)) for name in ("scan", "import")}

        size = os.path.getsize(saved)
        print(f"tree: {args.tree}; saved scan {size / 2**20:.1f} MiB; {args.runs} runs each, alternating; "
              f"CPUs: {os.cpu_count()}")
        print(f"{'command':28} {'median s':>9} {'min s':>7}")
        for name, values in times.items():
            print(f"{name:28} {statistics.median(values):9.3f} {min(values):7.3f}")
        scan = statistics.median(times["scan"])
        export = statistics.median(times["export to a file"])
        imported = statistics.median(times["import"])
        print(f"export / scan                {export / scan:9.2f}   (target at most 1.5; to stdout "
              f"{statistics.median(times['export to stdout']) / scan:.2f})")
        print(f"import                       {imported:9.3f} s (target at most 1.0 s)")
        print(f"peak memory: scan {peaks['scan'] / 1024:.1f} MiB, import {peaks['import'] / 1024:.1f} MiB "
              f"(target: import no more than the scan)")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
