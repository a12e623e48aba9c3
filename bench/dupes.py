#!/usr/bin/env python3
"""Times the duplicate search against jdupes, rdfind and fdupes on a tree of real files.

    dupes.py VARNELOK [--tree DIR] [--runs N] [--cold N] [--threads N] [--compare VARNELOK2]

The tree (built once under DIR, default /var/tmp/varnelok-dupes-tree, and kept): the
kernel source of Debian's linux-source-6.1 three times, a/, b/ a copy of it, c/ a copy in
which every 40th file has one byte changed in its middle (same size, same ends) and every
97th file has a line appended. Each program is run as its README says to find duplicates
recursively: `varnelok --duplicates DIR`, `fdupes -r DIR`, `jdupes -r DIR`, `rdfind DIR`
(rdfind writes results.txt, here into a temporary folder). The commands take turns, round
after round, with a warm cache (--runs rounds), then with the page cache dropped before
every single run (--cold rounds, if this machine lets us write /proc/sys/vm/drop_caches).
The groups varnelok prints are compared with fdupes's, empty files left out (fdupes lists
them as duplicates of each other; varnelok never does). The peak memory of the search is
set against that of the scan alone (varnelok --print --depth=0), per candidate file (a
regular file of at least 1 byte whose size another one shares); where varnelok_dupesbench
was built beside VARNELOK (bench/varnelok_dupesbench in its build folder), it also prints
the search's own heap at its peak, counted exactly. --compare runs another build of
varnelok in the same turns, for a before and after.
The targets: warm at most 0.5x the fastest peer, cold at most 0.7x, at most 64 bytes a
candidate beyond the store.
"""
import argparse
import collections
import os
import shutil
import statistics
import subprocess
import tarfile
import tempfile
import time

SOURCE = "/usr/src/linux-source-6.1.tar.xz"


def build_tree(tree):
    done = os.path.join(tree, ".complete")
    if os.path.exists(done):
        return
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(tree)
    if not os.path.exists(SOURCE):
        raise SystemExit(f"{SOURCE} is missing: apt-get install linux-source-6.1")
    with tarfile.open(SOURCE) as source:
        source.extractall(os.path.join(tree, "a"))
    subprocess.check_call(["cp", "-a", os.path.join(tree, "a"), os.path.join(tree, "b")])
    subprocess.check_call(["cp", "-a", os.path.join(tree, "a"), os.path.join(tree, "c")])
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(os.path.join(tree, "c")) for f in names)
    for i, path in enumerate(files):
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        if i % 40 == 0 and os.path.getsize(path) > 2:
            with open(path, "r+b") as f:
                f.seek(os.path.getsize(path) // 2)
                byte = f.read(1)
                f.seek(-1, os.SEEK_CUR)
                f.write(bytes([byte[0] ^ 1]))
        elif i % 97 == 0:
            with open(path, "ab") as f:
                f.write(b"\n/* changed */\n")
    open(done, "w").close()


def drop_caches():
    try:
        subprocess.check_call(["sync"])
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
        return True
    except OSError:
        return False


def wall(command, cwd=None):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        status = subprocess.call(command, stdout=null, stderr=null, stdin=subprocess.DEVNULL, cwd=cwd)
        elapsed = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{' '.join(command)} failed with status {status}")
    return elapsed


def peak(command, cwd=None):
    """Peak resident KiB of one run, from /usr/bin/time."""
    with open(os.devnull, "wb") as null, tempfile.NamedTemporaryFile("r") as report:
        subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=null, stderr=null,
                        stdin=subprocess.DEVNULL, cwd=cwd)
        return int(report.read().split()[-1])


def groups_of(text):
    """The groups of an fdupes-style listing, as a set of frozensets of paths."""
    groups, group = set(), []
    for line in text.split("\n"):
        if line:
            group.append(line)
        elif group:
            groups.add(frozenset(group))
            group = []
    if group:
        groups.add(frozenset(group))
    return groups


def candidates(tree):
    """Regular non-empty files whose size another one shares, one per inode."""
    sizes, seen = collections.Counter(), set()
    for folder, _, names in os.walk(tree):
        for name in names:
            st = os.lstat(os.path.join(folder, name))
            if os.path.stat.S_ISREG(st.st_mode) and st.st_size > 0 and (st.st_dev, st.st_ino) not in seen:
                seen.add((st.st_dev, st.st_ino))
                sizes[st.st_size] += 1
    return sum(n for n in sizes.values() if n > 1), len(seen)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("varnelok")
    parser.add_argument("--tree", default=os.environ.get("VARNELOK_DUPES_TREE", "/var/tmp/varnelok-dupes-tree"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cold", type=int, default=3)
    parser.add_argument("--threads", type=int, default=0, help="varnelok's --threads (0: its default)")
    parser.add_argument("--compare", help="another varnelok, timed in the same turns")
    args = parser.parse_args()
    # The peers run in a folder of their own (rdfind writes results.txt there).
    args.varnelok = os.path.abspath(args.varnelok)
    args.compare = args.compare and os.path.abspath(args.compare)
    build_tree(args.tree)
    tree = os.path.join(args.tree, "")[:-1]
    ours = [args.varnelok, "--duplicates"] + ([f"--threads={args.threads}"] if args.threads else []) + [tree]
    work = tempfile.mkdtemp(prefix="varnelok-dupes-")
    commands = {"varnelok --duplicates": ours}
    if args.compare:
        commands["compared --duplicates"] = [args.compare] + ours[1:]
    for peer, line in (("fdupes", ["fdupes", "-r", tree]), ("jdupes", ["jdupes", "-r", tree]),
                       ("rdfind", ["rdfind", tree])):
        if shutil.which(peer):
            commands[" ".join(line[:-1]) + " DIR"] = line
        else:
            print(f"{peer} is not installed: apt-get install {peer}")
    try:
        wall(ours)   # the tree's metadata into the cache
        mine = subprocess.run(ours, capture_output=True, check=False)
        print(f"tree {tree}: {mine.stderr.decode().strip().splitlines()[-1]}")
        if shutil.which("fdupes"):
            theirs = subprocess.run(["fdupes", "-r", tree], capture_output=True, check=False).stdout.decode()
            empty = {g for g in groups_of(theirs) if all(os.path.getsize(p) == 0 for p in g)}
            same = groups_of(mine.stdout.decode()) == groups_of(theirs) - empty
            print(f"groups as fdupes's (its {len(empty)} group(s) of empty files left out): {'same' if same else 'DIFFERENT'}")

        times = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                times[name].append(wall(command, cwd=work))
        report("warm cache", times, args.runs)

        if args.cold > 0 and drop_caches():
            cold = {name: [] for name in commands}
            for _ in range(args.cold):
                for name, command in commands.items():
                    drop_caches()
                    cold[name].append(wall(command, cwd=work))
            report("cold cache (page cache dropped before each run)", cold, args.cold)
        elif args.cold > 0:
            print("cold cache: skipped, /proc/sys/vm/drop_caches cannot be written here")

        scan = peak([args.varnelok, "--print", "--depth=0", tree])
        search = peak(ours)
        count, files = candidates(tree)
        print(f"memory: scan {scan} KiB, search {search} KiB peak; {count} candidates of {files} files: "
              f"{(search - scan) * 1024 / max(count, 1):.0f} bytes per candidate beyond the scan")
        if args.compare:
            scan = peak([args.compare, "--print", "--depth=0", tree])
            search = peak(commands["compared --duplicates"])
            print(f"  compared: scan {scan} KiB, search {search} KiB: "
                  f"{(search - scan) * 1024 / max(count, 1):.0f} bytes per candidate")
        counter = os.path.join(os.path.dirname(os.path.abspath(args.varnelok)), "bench", "varnelok_dupesbench")
        if os.path.exists(counter):
            line = subprocess.run([counter, tree] + ([str(args.threads)] if args.threads else []),
                                  capture_output=True, check=True).stdout.decode().split()
            figures = dict(zip(line[0::2], line[1::2]))
            print(f"  the search's own heap at its peak: {int(figures['peak-bytes']) // 1024} KiB, "
                  f"{figures['bytes/candidate']} bytes per candidate ({figures['candidates']} candidates, varnelok_dupesbench)")
        for name, command in commands.items():
            if not name.endswith("--duplicates"):
                print(f"  {name}: {peak(command, cwd=work)} KiB peak")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report(title, times, runs):
    print(f"{title}, {runs} rounds (median / fastest, seconds):")
    ours_names = ("varnelok --duplicates", "compared --duplicates")
    fastest_peer = min((statistics.median(t) for n, t in times.items() if n not in ours_names), default=None)
    for name, t in times.items():
        print(f"  {name:24} {statistics.median(t):7.3f} / {min(t):7.3f}")
    if fastest_peer:
        for name in ours_names:
            if name in times:
                print(f"  {name.split()[0]} / fastest peer: {statistics.median(times[name]) / fastest_peer:.2f}")


if __name__ == "__main__":
    main()
