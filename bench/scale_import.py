#!/usr/bin/env python3
"""Saved scans of a generated tree: varnelok's import against ncdu's, side by side.

    scale_import.py VARNELOK [--entries 100000000] [--file F.json.gz] [--runs N] [--limit GIB]

Writes (once, streamed) a gzip'd ncdu export of the generated tree of varnelok_scalebench
with that many entries, then times, in turns, round after round:
  varnelok --print --depth=1 --import=FILE
  ncdu -f - -o /dev/null, fed the decompressed file by this script (ncdu 1.x reads no gzip),
printing each one's wall time and peak resident memory per entry. Every command runs with
its address space limited (--limit, default 12 GiB) so that a tool that needs more fails
instead of pushing the machine into swap; for a run that fails it says how much of the
file the tool had read.
"""
import argparse
import gzip
import os
import statistics
import subprocess
import tempfile
import time

BENCH = "build/bench/varnelok_scalebench"


def limited(command, limit):
    return ["prlimit", f"--as={limit}", "--"] + command


def timed(command, feed=None):
    """Wall seconds, peak KiB, status and bytes fed of one run."""
    with tempfile.NamedTemporaryFile("r") as report:
        full = ["/usr/bin/time", "-f", "%M", "-o", report.name] + command
        start = time.perf_counter()
        fed = 0
        if feed is None:
            status = subprocess.call(full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        else:
            process = subprocess.Popen(full, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                with gzip.open(feed, "rb") as source:
                    while chunk := source.read(1 << 20):
                        process.stdin.write(chunk)
                        fed += len(chunk)
                process.stdin.close()
            except BrokenPipeError:
                pass
            status = process.wait()
        elapsed = time.perf_counter() - start
        text = report.read().split()
        return elapsed, int(text[-1]) if text and text[-1].isdigit() else 0, status, fed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("--entries", type=int, default=100_000_000)
    parser.add_argument("--file", default="")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--limit", type=int, default=12, help="GiB of address space per command")
    args = parser.parse_args()
    path = args.file or f"/var/tmp/varnelok-scale-{args.entries}.json.gz"
    if not os.path.exists(path):
        subprocess.check_call([BENCH, "--ncdu", path, str(args.entries)])
    limit = args.limit << 30
    ours = limited([args.varnelok, "--print", "--depth=1", f"--import={path}"], limit)
    theirs = limited(["ncdu", "-f", "-", "-o", "/dev/null"], limit)
    out = subprocess.run([args.varnelok, "--print", "--depth=0", f"--import={path}"], capture_output=True, text=True).stdout
    objects = int(out.split()[-2])
    results = {"varnelok --import": [], "ncdu -f": []}
    for _ in range(args.runs):
        results["varnelok --import"].append(timed(ours))
        results["ncdu -f"].append(timed(theirs, feed=path))
    print(f"file: {path}, {os.path.getsize(path) / 2**30:.2f} GiB, {objects} objects; {args.runs} runs each, alternating")
    for name, runs in results.items():
        good = [r for r in runs if r[2] == 0]
        if not good:
            r = runs[-1]
            print(f"{name:20} failed with status {r[2]} after {r[0]:.1f} s at {r[1] / 2**20:.2f} GiB"
                  + (f", having read {r[3] / 2**30:.2f} GiB of JSON" if r[3] else ""))
            continue
        wall = statistics.median(r[0] for r in good)
        peak = max(r[1] for r in good)
        print(f"{name:20} {wall:8.2f} s  {peak / 1024:9.1f} MiB  {peak * 1024 / objects:6.1f} B/entry")


if __name__ == "__main__":
    main()
