#!/usr/bin/env python3
"""Builds the benchmark tree: COPIES copies of the shape of Debian's kernel source package
(linux-source-6.1), every folder made for real and every file made as a sparse file of its
size, so about a million entries cost almost no disk.

    make_tree.py TARBALL DESTINATION [COPIES]
"""
import os
import sys
import tarfile


def shape(tarball):
    dirs, files = set(), []
    with tarfile.open(tarball, "r|*") as tar:
        for member in tar:
            name = member.name.strip("/")
            if member.isdir():
                dirs.add(name)
            elif member.isfile():
                files.append((name, member.size))
                dirs.add(os.path.dirname(name))
            elif member.issym():
                files.append((name, -1))
                dirs.add(os.path.dirname(name))
    return sorted(d for d in dirs if d), files


def main():
    tarball, dest = sys.argv[1], sys.argv[2]
    copies = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    done = os.path.join(dest, ".complete")
    if os.path.exists(done):
        print(f"make_tree: {dest} is already built")
        return
    dirs, files = shape(tarball)
    for copy in range(copies):
        root = os.path.join(dest, f"copy{copy:02d}")
        for d in dirs:
            os.makedirs(os.path.join(root, d), exist_ok=True)
        for name, size in files:
            path = os.path.join(root, name)
            if size < 0:
                if not os.path.lexists(path):
                    os.symlink("target", path)
                continue
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            os.ftruncate(fd, size)
            os.close(fd)
        print(f"make_tree: copy {copy + 1} of {copies}", flush=True)
    with open(done, "w") as marker:
        marker.write(f"{copies} copies, {len(dirs)} folders and {len(files)} files each\n")
    print(f"make_tree: {copies} copies of {len(dirs)} folders and {len(files)} files")


if __name__ == "__main__":
    main()
