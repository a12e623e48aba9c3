#!/usr/bin/env python3
"""What deleting a folder would free, and what the used space of a disk is made of, against
the file systems themselves.

Makes small btrfs, XFS, ext4 and tmpfs file systems on loop devices, fills them with the
cases that make allocated sizes wrong (compression, reflinks inside one folder and across
two, a snapshot, hard links inside and across folders, a sparse file), and for each case
folder checks the figure of --show=5 against what btrfs's own tools imply, then deletes
the folder and checks that the space in use moved by the figure. Needs root; skips
(status 77) without it or without loop devices.
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
MIB = 1 << 20


def run(*args, **kw):
    return subprocess.run(list(args), check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw).stdout


def random_file(path, size, seed):
    rng = random.Random(seed)
    with open(path, "wb") as f:
        f.write(rng.randbytes(size))


def text_file(path, size, seed):
    rng = random.Random(seed)
    words = ["folder", "tree", "disk", "extent", "usage", "reflink", "snapshot", "inode", "block"]
    with open(path, "w") as f:
        written = 0
        while written < size:
            line = " ".join(rng.choice(words) for _ in range(12)) + "\n"
            f.write(line)
            written += len(line)


def reflink(source, target):
    run("cp", "--reflink=always", source, target)


class Mounted:
    """A file system of kind on a loop device over a file in work, mounted while inside."""

    def __init__(self, work, kind, size_mib, options=""):
        self.kind, self.options = kind, options
        self.image = os.path.join(work, kind + ".img")
        self.mnt = os.path.join(work, kind)
        self.size = size_mib
        self.device = None
        self.mounted = False

    def __enter__(self):
        os.makedirs(self.mnt)
        if self.kind == "tmpfs":
            run("mount", "-t", "tmpfs", "-o", "size=%dm" % self.size, "tmpfs", self.mnt)
            self.mounted = True
            return self
        with open(self.image, "wb") as f:
            f.truncate(self.size * MIB)
        make = {"btrfs": ["mkfs.btrfs", "-q"], "xfs": ["mkfs.xfs", "-q", "-m", "reflink=1"],
                "ext4": ["mkfs.ext4", "-q", "-F"]}[self.kind]
        run(*make, self.image)
        self.device = run("losetup", "--find", "--show", self.image).strip()
        args = ["mount"] + (["-o", self.options] if self.options else []) + [self.device, self.mnt]
        run(*args)
        self.mounted = True
        return self

    def __exit__(self, *exc):
        if self.mounted:
            if subprocess.run(["umount", self.mnt]).returncode != 0:
                subprocess.run(["umount", "-l", self.mnt])
        if self.device:
            subprocess.run(["losetup", "-d", self.device])
        return False

    def path(self, rel):
        return os.path.join(self.mnt, rel)

    def settle(self):
        os.sync()
        if self.kind == "xfs":
            # XFS frees the blocks of deleted inodes in the background: wait until the count rests.
            last = None
            for _ in range(100):
                time.sleep(0.05)
                os.sync()
                now = self.used()
                if now == last:
                    break
                last = now
        if self.kind == "btrfs":
            run("btrfs", "filesystem", "sync", self.mnt)
            run("btrfs", "subvolume", "sync", self.mnt)
            run("btrfs", "filesystem", "sync", self.mnt)

    def used(self):
        st = os.statvfs(self.mnt)
        return (st.f_blocks - st.f_bfree) * st.f_frsize

    def data_used(self):
        """The bytes of file data in use: on btrfs its data chunks' use, which leaves out the
        metadata that deleting also frees, a few 16 KiB nodes more or less from run to run."""
        if self.kind != "btrfs":
            return self.used()
        for line in run("btrfs", "filesystem", "df", "-b", self.mnt).splitlines():
            if line.startswith("Data,"):
                return int(line.rsplit("used=", 1)[1].split(",")[0].split()[0])
        return self.used()


def figures(binary, top):
    """Folder path below top -> freed, from the saved scan that --export --show=5 writes."""
    proc = subprocess.run([binary, "--export=-", "--show=5", top], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, check=True)
    tree = json.loads(proc.stdout)
    assert tree[2].get("freed") is True, "the head does not say the folders carry the figure"
    out = {}

    def visit(node, path):
        out[path] = node[0]["freed"]
        for child in node[1:]:
            if isinstance(child, list):
                visit(child, (path + "/" if path else "") + child[0]["name"])

    visit(tree[3], "")
    return out, proc.stderr


def compsize_disk(path):
    """Bytes on disk of every extent below path, each once, as compsize counts them."""
    for line in run("compsize", "-b", path).splitlines():
        if line.startswith("TOTAL"):
            return int(line.split()[2])
    return 0


def btrfs_exclusive(path):
    """Bytes referenced by nothing outside path's files, as btrfs filesystem du counts them (uncompressed)."""
    line = run("btrfs", "filesystem", "du", "--raw", "-s", path).splitlines()[-1]
    return int(line.split()[1])


def fill_btrfs(fs):
    p = fs.path
    os.mkdir(p("comp"))
    text_file(p("comp/words.txt"), 24 * MIB, 1)
    os.mkdir(p("comp2"))
    text_file(p("comp2/a.txt"), 4 * MIB, 2)
    reflink(p("comp2/a.txt"), p("comp2/b.txt"))
    fill_copies(fs)
    run("btrfs", "subvolume", "create", p("vol"))
    random_file(p("vol/data"), 8 * MIB, 6)
    for i in range(20):
        random_file(p("vol/small%d" % i), 3000, 100 + i)
    run("btrfs", "subvolume", "snapshot", p("vol"), p("snap"))
    # A write into the middle of a written file leaves the old extent whole, used by the
    # pieces on either side: deleting the file frees both extents.
    os.mkdir(p("bookend"))
    random_file(p("bookend/file"), MIB, 10)
    os.sync()
    with open(p("bookend/file"), "r+b") as f:
        f.seek(300000)
        f.write(random.Random(11).randbytes(4096))
    fill_common(fs)


def fill_copies(fs):
    """Reflinked copies inside one folder, and across two folders of one parent."""
    p = fs.path
    os.mkdir(p("inside"))
    random_file(p("inside/one"), 8 * MIB, 3)
    reflink(p("inside/one"), p("inside/two"))
    for pair, seed in (("pairA", 4), ("pairB", 5)):
        os.makedirs(p(pair + "/one"))
        os.makedirs(p(pair + "/two"))
        random_file(p(pair + "/one/x"), 8 * MIB, seed)
        reflink(p(pair + "/one/x"), p(pair + "/two/y"))


def fill_reflinks(fs):
    fill_copies(fs)
    fill_common(fs)


def fill_common(fs):
    p = fs.path
    os.mkdir(p("hl"))
    random_file(p("hl/a"), 4 * MIB, 7)
    os.link(p("hl/a"), p("hl/b"))
    os.makedirs(p("hx/one"))
    os.makedirs(p("hx/two"))
    random_file(p("hx/one/a"), 4 * MIB, 8)
    os.link(p("hx/one/a"), p("hx/two/b"))
    os.mkdir(p("sparse"))
    with open(p("sparse/holes"), "wb") as f:
        f.truncate(64 * MIB)
        f.seek(10 * MIB)
        f.write(random.Random(9).randbytes(MIB))
    os.mkdir(p("plain"))
    for i in range(50):
        random_file(p("plain/f%d" % i), 20000 + i * 1000, 200 + i)


# The folders in the order they are deleted, with what the figure must be before: a number
# of bytes known by making, "compsize" (every extent below it, once, as compsize counts),
# or "exclusive" (what btrfs filesystem du calls exclusive). The figures are taken again
# before each deletion, as earlier ones change what the later folders share.
BTRFS_CASES = [
    ("comp", "compsize"), ("comp2", "compsize"), ("inside", "compsize"),
    ("pairA/one", "exclusive"), ("pairA", "compsize"),
    ("pairB", "compsize"), ("snap", "exclusive"), ("vol", "compsize"),
    ("hx/one", 0), ("hx", 4 * MIB), ("hl", 4 * MIB), ("sparse", MIB), ("plain", "compsize"),
    ("bookend", "compsize"),
]
REFLINK_CASES = [
    ("inside", 8 * MIB), ("pairA/one", 0), ("pairA", 8 * MIB), ("pairB/two", 0), ("pairB", 8 * MIB),
    ("hx/one", 0), ("hx", 4 * MIB), ("hl", 4 * MIB), ("sparse", MIB),
]
PLAIN_CASES = [("hx/one", 0), ("hx", 4 * MIB), ("hl", 4 * MIB), ("sparse", MIB), ("plain", None)]


def implied(fs, folder, rule):
    if rule == "compsize":
        return compsize_disk(fs.path(folder))
    if rule == "exclusive":
        return btrfs_exclusive(fs.path(folder))
    return rule


def delete(fs, folder):
    path = fs.path(folder)
    if fs.kind == "btrfs" and folder in ("vol", "snap"):
        run("btrfs", "subvolume", "delete", path)
    else:
        shutil.rmtree(path)


def check_unprivileged(binary, fs):
    """Without root the sizes of compressed extents are not known: the figure is a bound, and says so."""
    top = fs.path("comp")
    out = run("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", binary, "--print", "--show=5", top)
    caption, line = out.splitlines()[0], out.splitlines()[1]
    failures = []
    if not caption.endswith(" - Freed If Deleted - compressed: at most"):
        failures.append("btrfs comp without root: caption %r does not say the figure is a bound" % caption)
    kib = int(line.split()[0])
    if not (kib * 1024 >= 24 * MIB > compsize_disk(top)):
        failures.append("btrfs comp without root: %d KiB is no bound from above" % kib)
    return failures


def disk_rows(binary, top):
    rows = {}
    for line in run(binary, "--stats=disk", top).splitlines()[1:]:
        name, _, value = line.rpartition("  ")
        rows[name.strip()] = value
    return rows


def check_disk(binary, fs):
    """The rows of --stats=disk: a deleted file a child holds open, files hidden under a mount."""
    failures = []
    os.mkdir(fs.path("held"))
    random_file(fs.path("held/file"), 3 * MIB, 10)
    child = subprocess.Popen([sys.executable, "-c", "import sys, time; f = open(sys.argv[1]); print(1, flush=True); "
                              "time.sleep(60)", fs.path("held/file")], stdout=subprocess.PIPE, text=True)
    os.makedirs(fs.path("under"))
    random_file(fs.path("under/hidden"), 2 * MIB, 11)
    run("mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", fs.path("under"))
    try:
        child.stdout.readline()
        os.unlink(fs.path("held/file"))
        fs.settle()
        rows = disk_rows(binary, fs.mnt)
        used = int(rows["Used, as df counts it"])
        scanned, held, own = (int(rows[k]) for k in ("In the tree (scanned)", "Deleted but still open",
                                                      "The file system's own"))
        hidden_row = rows["Hidden under mount points"]
        hidden = int(hidden_row) if hidden_row.isdigit() else -1
        du = int(run("du", "-s", "-x", "-B1", fs.mnt).split()[0])
        if held != 3 * MIB:
            failures.append("%s disk: deleted but still open %d, the child holds %d" % (fs.kind, held, 3 * MIB))
        if abs(scanned - du) > 64 * 1024:
            failures.append("%s disk: in the tree %d, du says %d" % (fs.kind, scanned, du))
        # The hidden file and the folder it lies in, each a whole number of blocks.
        if not 2 * MIB <= hidden <= 2 * MIB + 64 * 1024:
            failures.append("%s disk: hidden under mount points %s, the tmpfs hides %d" % (fs.kind, hidden_row, 2 * MIB))
        if scanned + held + hidden + own != used or own < 0:
            failures.append("%s disk: %d + %d + %d + %d do not make the used %d"
                            % (fs.kind, scanned, held, hidden, own, used))
        print("%-6s disk rows: used %d, tree %d, open %d, hidden %d, own %d" % (fs.kind, used, scanned, held, hidden, own))
    finally:
        child.kill()
        child.wait()
        subprocess.run(["umount", fs.path("under")])
    shutil.rmtree(fs.path("under"))
    shutil.rmtree(fs.path("held"))
    return failures


def ioctl_calls(binary, path):
    """How often the figure's pass over path calls FIEMAP and searches the btrfs trees."""
    trace = subprocess.run(["strace", "-f", "-e", "trace=ioctl", binary, "--print", "--show=5", "--depth=0", path],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    return trace.count("FS_IOC_FIEMAP"), trace.count("BTRFS_IOC_TREE_SEARCH_V2")


def check_tree_reads(binary, fs):
    """As root, files in a subvolume that was never snapshotted are read from the trees in a
    few searches, without opening them; those of a snapshotted one through FIEMAP."""
    if shutil.which("strace") is None:
        print("skipped the check of how btrfs files are read: strace is not installed")
        return []
    failures = []
    fiemaps, searches = ioctl_calls(binary, fs.path("plain"))
    if fiemaps != 0 or not 0 < searches <= 8:
        failures.append("btrfs plain: %d FIEMAP calls and %d tree searches for 50 files" % (fiemaps, searches))
    fiemaps, _ = ioctl_calls(binary, fs.path("vol"))
    if fiemaps < 21:
        failures.append("btrfs vol (snapshotted): %d FIEMAP calls for 21 files" % fiemaps)
    return failures


def check(binary, fs, cases):
    failures = []
    fs.settle()
    for folder, rule in cases:
        if not os.path.exists(fs.path(folder)):
            # A case folder deleted already (its parent was a case before it).
            continue
        figure_of, err = figures(binary, fs.mnt)
        figure = figure_of[folder]
        want = implied(fs, folder, rule)
        if want is not None and abs(figure - want) > 4096:
            failures.append("%s %s: figure %d, %s implies %d" % (fs.kind, folder, figure, rule, want))
        before = fs.data_used()
        delete(fs, folder)
        fs.settle()
        moved = before - fs.data_used()
        if abs(moved - figure) > max(64 * 1024, figure * 0.02):
            failures.append("%s %s: deleting it freed %d, the figure said %d" % (fs.kind, folder, moved, figure))
        print("%-6s %-10s figure %10d  implied %10s  freed %10d" % (fs.kind, folder, figure, want, moved))
    return failures


def main():
    binary = sys.argv[1]
    if os.geteuid() != 0:
        print("skipped: loop-mounted file systems need root")
        return SKIP
    if not os.path.exists("/dev/loop-control") or subprocess.run(["losetup", "-f"], stdout=subprocess.DEVNULL,
                                                                  stderr=subprocess.DEVNULL).returncode != 0:
        print("skipped: no loop devices")
        return SKIP
    for tool in ("mkfs.btrfs", "mkfs.xfs", "mkfs.ext4", "compsize", "btrfs", "losetup"):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed" % tool)
            return SKIP
    # A stop from outside (ctest's timeout) still unmounts and detaches.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    work = tempfile.mkdtemp(prefix="varnelok-freed-")
    os.chmod(work, 0o755)   # for the run without root
    failures = []
    try:
        with Mounted(work, "btrfs", 512, "compress-force=zstd") as fs:
            fill_btrfs(fs)
            fs.settle()
            failures += check_unprivileged(binary, fs)
            failures += check_tree_reads(binary, fs)
            failures += check(binary, fs, BTRFS_CASES)
        with Mounted(work, "xfs", 320) as fs:
            fill_reflinks(fs)
            failures += check(binary, fs, REFLINK_CASES)
        with Mounted(work, "ext4", 256) as fs:
            fill_common(fs)
            failures += check_disk(binary, fs)
            failures += check(binary, fs, PLAIN_CASES)
        with Mounted(work, "tmpfs", 128) as fs:
            fill_common(fs)
            failures += check(binary, fs, PLAIN_CASES)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
