#!/usr/bin/env python3
"""Times varnelok against du, gdu and ncdu on the benchmark tree, with a warm cache.

The commands run in turn, round after round, so that no tool profits from running while
the machine is in a better state; each round times every command once. Prints each
command's median wall time, its peak memory, and varnelok's ratio to each other tool.

    run.py VARNELOK TREE [--runs N] [--cpus LIST] [--baseline OTHER_VARNELOK]

--cpus runs every command pinned to those CPUs (taskset), to see a smaller machine.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def wall(command):
    """Wall seconds of one run, output thrown away."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{command[0]} failed with status {status}")
    return elapsed


def peak(command):
    """Peak resident KiB of one run, from /usr/bin/time, which sees the command alone.
    Kept out of the timed runs: going through /usr/bin/time adds some 20 ms of its own."""
    with open(os.devnull, "wb") as null, tempfile.NamedTemporaryFile("r") as report:
        subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=null, stderr=null)
        return int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpus", default="")
    parser.add_argument("--baseline", default="", help="another varnelok binary to time in the same rounds")
    args = parser.parse_args()

    commands = {
        "varnelok": [args.varnelok, "--print", "--depth=0", args.tree],
        "varnelok --threads=1": [args.varnelok, "--print", "--depth=0", "--threads=1", args.tree],
        **({"baseline": [args.baseline, "--print", "--depth=0", args.tree]} if args.baseline else {}),
        "du -s": ["du", "-s", args.tree],
        "gdu -n -p": ["gdu", "-n", "-p", args.tree],
        "ncdu -o /dev/null": ["ncdu", "-o", "/dev/null", args.tree],
    }
    if args.cpus:
        commands = {name: ["taskset", "-c", args.cpus] + cmd for name, cmd in commands.items()}

    for cmd in commands.values():   # warm the cache
        wall(cmd)
    times = {name: [] for name in commands}
    for _ in range(args.runs):
        for name, cmd in commands.items():
            times[name].append(wall(cmd))
    peaks = {name: max(peak(cmd) for _ in range(2)) for name, cmd in commands.items()}

    cpus = args.cpus or f"all {os.cpu_count()}"
    print(f"tree: {args.tree}; {args.runs} runs each, alternating; CPUs: {cpus}")
    print(f"{'command':24} {'median s':>9} {'min s':>7} {'peak MiB':>9}")
    for name in commands:
        print(f"{name:24} {statistics.median(times[name]):9.3f} {min(times[name]):7.3f} {peaks[name] / 1024:9.1f}")
    ours = statistics.median(times["varnelok"])
    single = statistics.median(times["varnelok --threads=1"])
    if args.baseline:
        print(f"varnelok / baseline {ours / statistics.median(times['baseline']):6.3f}")
    for name in ("du -s", "gdu -n -p", "ncdu -o /dev/null"):
        other = statistics.median(times[name])
        print(f"varnelok / {name:18} {ours / other:6.3f}   (--threads=1: {single / other:6.3f})")


if __name__ == "__main__":
    main()
