#!/usr/bin/env python3
"""Times the history of a folder's scans on the benchmark tree, with a warm cache.

    history.py VARNELOK TREE [--runs N] [--dir DIR]

Compares, with the commands taking turns round after round, the plain scan
(varnelok --print --depth=0) and --record --keep=all of the same tree into a history under
DIR (a temporary XDG_STATE_HOME); prints the size of one recorded scan against the plain
export; then records a small tree 100 times and times --history of that directory. The
targets: --record at most 1.6 times the scan, --history of 100 scans under 0.1 s. The disk
of a year of daily records is build/bench/varnelok_historybench TREE.
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def wall(command, env=None):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null, stdin=subprocess.DEVNULL, env=env)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{' '.join(command)} failed with status {status}")
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("tree")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--dir", default="/var/tmp", help="where the history is kept (same disk as usual)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="varnelok-history-", dir=args.dir)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
    try:
        commands = {
            "scan": ([args.varnelok, "--print", "--depth=0", args.tree], None),
            "record": ([args.varnelok, "--record", "--keep=all", args.tree], env),
        }
        times = {name: [] for name in commands}
        wall(commands["scan"][0])   # warm the cache
        for _ in range(args.runs):
            for name, (command, environment) in commands.items():
                times[name].append(wall(command, environment))
        for name, values in times.items():
            print(f"{name:8} median {statistics.median(values):.3f} s, fastest {min(values):.3f} s")
        ratio = statistics.median(times["record"]) / statistics.median(times["scan"])
        print(f"record / scan: {ratio:.2f} (target at most 1.6)")

        scans = sorted(glob.glob(os.path.join(work, "state", "varnelok", "history", "*", "*.json.gz")))
        exported = os.path.join(work, "scan.json")
        subprocess.check_call([args.varnelok, f"--export={exported}", args.tree])
        size = os.path.getsize(scans[0])
        print(f"one recorded scan: {size / 2**20:.1f} MiB, against {os.path.getsize(exported) / 2**20:.1f} MiB "
              f"exported without compression")

        small = os.path.join(work, "small")
        os.makedirs(os.path.join(small, "sub"))
        with open(os.path.join(small, "sub", "file"), "wb") as f:
            f.write(b"x" * 1000)
        for _ in range(100):
            subprocess.check_call([args.varnelok, "--record", "--keep=all", small], env=env)
        listed = subprocess.run([args.varnelok, "--history", small], env=env, capture_output=True, check=True).stdout
        assert listed.count(b"\n") == 100, listed
        history = [wall([args.varnelok, "--history", small], env) for _ in range(max(args.runs, 9))]
        print(f"--history of 100 scans: median {statistics.median(history):.4f} s, fastest {min(history):.4f} s "
              f"(target under 0.1 s)")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
