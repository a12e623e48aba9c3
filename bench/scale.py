#!/usr/bin/env python3
"""The walk and the store at 1M, 10M and 100M entries of a generated tree (no disk).

    scale.py [--bench build/bench/varnelok_scalebench] [--sizes 1000000,10000000,100000000]
             [--runs N] [--threads 1,8]

Each size runs N times (default 3), the sizes taking turns round after round, each run in a
process of its own; prints the median time per entry and the peak resident memory per entry
of each size, and each size's time per entry against the smallest's. Goals: at most 32 bytes
an entry at 100M, and time per entry within 1.3 times that at 1M. --threads times each size
with each of those numbers of walking threads (default: as the program chooses) and prints,
for each, its speed against the first number's at the same size.
"""
import argparse
import statistics
import subprocess


def run(bench, size, threads):
    command = [bench, str(size)] + ([str(threads)] if threads else [])
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout.split()
    fields = dict(zip(out[0::2], out[1::2]))
    return float(fields["ns/entry"]), float(fields["bytes/entry"]), int(fields["entries"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default="build/bench/varnelok_scalebench")
    parser.add_argument("--sizes", default="1000000,10000000,100000000")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--threads", default="", help="walking threads to time, such as 1,8")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    counts = [int(t) for t in args.threads.split(",")] if args.threads else [0]
    cases = [(s, t) for s in sizes for t in counts]
    times = {c: [] for c in cases}
    memory = {c: [] for c in cases}
    objects = {}
    for _ in range(args.runs):
        for case in cases:
            ns, per, count = run(args.bench, *case)
            times[case].append(ns)
            memory[case].append(per)
            objects[case[0]] = count
    print(f"{'entries':>12} {'threads':>7} {'objects':>12} {'ns/entry':>9} {'B/entry':>8} {'time vs first':>14} {'speed-up':>9}")
    for size, threads in cases:
        ns = statistics.median(times[(size, threads)])
        base = statistics.median(times[(sizes[0], threads)])
        first = statistics.median(times[(size, counts[0])])
        print(f"{size:>12} {threads or 'auto':>7} {objects[size]:>12} {ns:>9.1f} "
              f"{statistics.median(memory[(size, threads)]):>8.1f} {ns / base:>14.2f} {first / ns:>9.2f}")


if __name__ == "__main__":
    main()
