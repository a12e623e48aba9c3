#!/usr/bin/env python3
"""Times scans under a limit of 16 open files against the same scans without it, on the
shapes that used to make the walk quadratic (a deep chain, a comb of "c" and "leaf" at
every level, on one thread and on many) and on the benchmark tree. The target: at most
twice the time without the limit, and the same output.

    limits.py VARNELOK [BENCHMARK_TREE]
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def make(top, shape, depth):
    """A chain or a comb of depth levels below top/shape, made with descriptors so that
    paths longer than PATH_MAX are no problem."""
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    os.mkdir(shape, dir_fd=fd)
    at = os.open(shape, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    for _ in range(depth):
        os.close(os.open("f", os.O_WRONLY | os.O_CREAT, dir_fd=at))
        os.mkdir("c", dir_fd=at)
        if shape == "comb":
            os.mkdir("leaf", dir_fd=at)
        nxt = os.open("c", os.O_RDONLY | os.O_DIRECTORY, dir_fd=at)
        os.close(at)
        at = nxt
    os.close(at)
    return os.path.join(top, shape)


def run(command, files):
    def limit():
        if files:
            resource.setrlimit(resource.RLIMIT_NOFILE, (files, files))
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, preexec_fn=limit)
    elapsed = time.perf_counter() - start
    # The free space moves with what else runs.
    text = b"\n".join(line for line in result.stdout.split(b"\n") if not line.startswith(b"Free Space: "))
    return elapsed, text


def main():
    varnelok = sys.argv[1]
    work = tempfile.mkdtemp(prefix="varnelok-limits-", dir="/dev/shm" if os.access("/dev/shm", os.W_OK) else None)
    try:
        cases = [("chain of 4,000", make(work, "chain", 4000), []),
                 ("comb of 3,000", make(work, "comb", 3000), []),
                 ("comb of 3,000, one thread", os.path.join(work, "comb"), ["--threads=1"])]
        chain10 = os.path.join(work, "deep")
        os.mkdir(chain10)
        cases.append(("chain of 10,000", make(chain10, "chain", 10000), []))
        if len(sys.argv) > 2:
            cases.append(("benchmark tree", sys.argv[2], []))
            cases.append(("benchmark tree, one thread", sys.argv[2], ["--threads=1"]))
        print(f"{'tree':28} {'no limit s':>10} {'16 files s':>10} {'ratio':>6}  output")
        worst = 0.0
        for name, path, extra in cases:
            command = [varnelok, "--print", "--depth=0"] + extra + [path]
            plain, limited = [], []
            for _ in range(5):
                elapsed, plain_text = run(command, 0)
                plain.append(elapsed)
                elapsed, limited_text = run(command, 16)
                limited.append(elapsed)
            ratio = statistics.median(limited) / statistics.median(plain)
            worst = max(worst, ratio)
            same = "same" if plain_text == limited_text else "DIFFERENT"
            print(f"{name:28} {statistics.median(plain):10.3f} {statistics.median(limited):10.3f} {ratio:6.2f}  {same}")
        print(f"worst ratio {worst:.2f} (target: at most 2)")
    finally:
        # rm copes with any depth; the chains are deeper than Python's recursion allows.
        subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    main()
