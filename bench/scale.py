#!/usr/bin/env python3
"""The walk and the store at 1M, 10M and 100M entries of a generated tree (no disk).

    scale.py [--bench build/bench/varnelok_scalebench] [--sizes 1000000,10000000,100000000]
             [--runs N]

Each size runs N times (default 3), the sizes taking turns round after round, each run in a
process of its own; prints the median time per entry and the peak resident memory per entry
of each size, and each size's time per entry against the smallest's. Goals: at most 32 bytes
an entry at 100M, and time per entry within 1.3 times that at 1M.
"""
import argparse
import statistics
import subprocess


def run(bench, size):
    out = subprocess.run([bench, str(size)], check=True, capture_output=True, text=True).stdout.split()
    fields = dict(zip(out[0::2], out[1::2]))
    return float(fields["ns/entry"]), float(fields["bytes/entry"]), int(fields["entries"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default="build/bench/varnelok_scalebench")
    parser.add_argument("--sizes", default="1000000,10000000,100000000")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    times = {s: [] for s in sizes}
    memory = {s: [] for s in sizes}
    objects = {}
    for _ in range(args.runs):
        for size in sizes:
            ns, per, count = run(args.bench, size)
            times[size].append(ns)
            memory[size].append(per)
            objects[size] = count
    base = statistics.median(times[sizes[0]])
    print(f"{'entries':>12} {'objects':>12} {'ns/entry':>9} {'B/entry':>8} {'time vs first':>14}")
    for size in sizes:
        ns = statistics.median(times[size])
        print(f"{size:>12} {objects[size]:>12} {ns:>9.1f} {statistics.median(memory[size]):>8.1f} {ns / base:>14.2f}")


if __name__ == "__main__":
    main()
