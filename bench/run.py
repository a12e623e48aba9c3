#!/usr/bin/env python3
"""Times varnelok against du, gdu and ncdu on the benchmark tree, with a warm or a cold cache.

The commands run in turn, round after round, so that no tool profits from running while
the machine is in a better state; each round times every command once. Prints each
command's median wall time, its peak memory, and varnelok's ratio to each other tool.

    run.py VARNELOK TREE [--runs N] [--cpus LIST]... [--baseline OTHER_VARNELOK]
           [--cold] [--tools du,gdu,ncdu] [--no-single]

--cpus runs every command pinned to those CPUs (taskset), to see a smaller machine; given
more than once ("--cpus all --cpus 0,1"), every command runs on each set in the same rounds.
--cold drops the page cache, dentries and inodes before every timed run (as root: sync, then
3 to /proc/sys/vm/drop_caches), so that each reads the disk; the peaks are then measured
cold too. --tools chooses the other tools; --no-single leaves out varnelok --threads=1.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def drop_caches():
    subprocess.check_call(["sync"])
    with open("/proc/sys/vm/drop_caches", "w") as control:
        control.write("3\n")


def wall(command, cold=False):
    """Wall seconds of one run, output thrown away."""
    if cold:
        drop_caches()
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{command[0]} failed with status {status}")
    return elapsed


def peak(command, cold=False):
    """Peak resident KiB of one run, from /usr/bin/time, which sees the command alone.
    Kept out of the timed runs: going through /usr/bin/time adds some 20 ms of its own."""
    if cold:
        drop_caches()
    with open(os.devnull, "wb") as null, tempfile.NamedTemporaryFile("r") as report:
        subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=null, stderr=null)
        return int(report.read().split()[-1])


TOOLS = {
    "du": ("du -s", ["du", "-s"]),
    "gdu": ("gdu -n -p", ["gdu", "-n", "-p"]),
    "ncdu": ("ncdu -o /dev/null", ["ncdu", "-o", "/dev/null"]),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpus", action="append", default=[], help="CPUs to pin to (taskset -c), or all")
    parser.add_argument("--baseline", default="", help="another varnelok binary to time in the same rounds")
    parser.add_argument("--cold", action="store_true", help="drop the caches before every run")
    parser.add_argument("--tools", default="du,gdu,ncdu", help="the other tools to time")
    parser.add_argument("--no-single", action="store_true", help="leave out varnelok --threads=1")
    args = parser.parse_args()

    base = {
        "varnelok": [args.varnelok, "--print", "--depth=0", args.tree],
        **({} if args.no_single else {"varnelok --threads=1": [args.varnelok, "--print", "--depth=0", "--threads=1", args.tree]}),
        **({"baseline": [args.baseline, "--print", "--depth=0", args.tree]} if args.baseline else {}),
    }
    tools = [TOOLS[t][0] for t in args.tools.split(",") if t]
    for t in args.tools.split(","):
        if t:
            base[TOOLS[t][0]] = TOOLS[t][1] + [args.tree]
    sets = args.cpus or ["all"]
    commands = {}
    for cpus in sets:
        for name, cmd in base.items():
            commands[(cpus, name)] = cmd if cpus == "all" else ["taskset", "-c", cpus] + cmd

    if not args.cold:
        for cmd in commands.values():   # warm the cache
            wall(cmd)
    times = {key: [] for key in commands}
    for _ in range(args.runs):
        for key, cmd in commands.items():
            times[key].append(wall(cmd, args.cold))
    peaks = {key: max(peak(cmd, args.cold) for _ in range(2)) for key, cmd in commands.items()}

    load = os.getloadavg()[0]
    print(f"tree: {args.tree}; {args.runs} runs each, alternating; {'cold' if args.cold else 'warm'} cache; "
          f"{os.cpu_count()} CPUs; load average at the end {load:.1f}")
    for cpus in sets:
        median = {name: statistics.median(times[(cpus, name)]) for name in base}
        print(f"CPUs: {'all' if cpus == 'all' else cpus}")
        print(f"  {'command':24} {'median s':>9} {'min s':>7} {'peak MiB':>9}")
        for name in base:
            print(f"  {name:24} {median[name]:9.3f} {min(times[(cpus, name)]):7.3f} {peaks[(cpus, name)] / 1024:9.1f}")
        ours = median["varnelok"]
        if not args.no_single:
            print(f"  varnelok --threads=1 / varnelok {median['varnelok --threads=1'] / ours:6.2f}")
        if args.baseline:
            print(f"  varnelok / baseline {ours / median['baseline']:6.3f}")
        for name in tools:
            single = "" if args.no_single else f"   (--threads=1: {median['varnelok --threads=1'] / median[name]:6.3f})"
            print(f"  varnelok / {name:18} {ours / median[name]:6.3f}{single}")


if __name__ == "__main__":
    main()
