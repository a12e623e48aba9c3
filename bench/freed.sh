#!/usr/bin/env bash
# What the extent pass of "freed if deleted" (--show=5) costs beside the walk.
#   bench/freed.sh [BINARY] [COPIES]
# As root (loop devices): builds the benchmark tree (COPIES copies of the kernel source's
# shape, default 12) on an ext4 image, and 200,000 small files with data, a tenth of them
# reflinked copies, on a btrfs image; times the walk alone (--show=2) and walk and pass
# (--show=5) on a warm cache, and counts the FIEMAP calls of --show=1, which must be none.
# Targets: the pass at most 1.5x the walk on ext4, at most 2x on btrfs (as root, where the
# btrfs trees are read); the btrfs tree is timed again without root, for comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/varnelok}")
copies=${2:-12}
runs=5
[ "$(id -u)" = 0 ] || { echo "freed.sh: needs root for loop devices" >&2; exit 1; }
work=$(mktemp -d /var/tmp/varnelok-freed-bench.XXXXXX)
devices=()
cleanup() {
  for m in "$work"/mnt-*; do mountpoint -q "$m" && umount "$m"; done
  for d in "${devices[@]}"; do losetup -d "$d"; done
  rm -rf "$work"
}
trap cleanup EXIT

image() {   # image NAME SIZE MKFS... -> mounts at $work/mnt-NAME
  truncate -s "$2" "$work/$1.img"
  "${@:3}" "$work/$1.img" > /dev/null
  local dev
  dev=$(losetup --find --show "$work/$1.img")
  devices+=("$dev")
  mkdir "$work/mnt-$1"
  mount "$dev" "$work/mnt-$1"
}

# The median of runs wall-clock seconds of a command.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

measure() {   # measure LABEL TREE LIMIT [RUNNER...]
  local runner=("${@:4}")
  "${runner[@]}" "$binary" --print --show=5 --depth=0 "$2" > /dev/null 2>&1   # warm the caches
  local walk both
  walk=$(median "${runner[@]}" "$binary" --print --show=2 --depth=0 "$2")
  both=$(median "${runner[@]}" "$binary" --print --show=5 --depth=0 "$2")
  local target="(at most $3)"
  [ "$3" = none ] && target="(no target)"
  echo "$1: walk ${walk}s, walk and pass ${both}s, pass/walk $(echo "scale=2; ($both - $walk) / $walk" | bc) $target"
  local fiemaps
  fiemaps=$(strace -f -e trace=ioctl "$binary" --print --show=1 --depth=0 "$2" 2>&1 >/dev/null | grep -c FS_IOC_FIEMAP || true)
  echo "$1: FIEMAP calls of --show=1: $fiemaps"
}

image ext4 8G mkfs.ext4 -q -F -N 2000000
python3 bench/make_tree.py /usr/src/linux-source-6.1.tar.xz "$work/mnt-ext4/tree" "$copies"
sync
measure "ext4, $copies copies of the benchmark tree" "$work/mnt-ext4/tree" 1.5

image btrfs 4G mkfs.btrfs -q -f
python3 - "$work/mnt-btrfs/tree" <<'PY'
import fcntl, os, random, sys
top = sys.argv[1]
rng = random.Random(1)
FICLONE = 0x40049409   # what cp --reflink=always does
for d in range(2000):
    folder = os.path.join(top, "d%04d" % d)
    os.makedirs(folder)
    for f in range(100):
        path = os.path.join(folder, "f%03d" % f)
        if f % 10 == 9:
            with open(os.path.join(folder, "f%03d" % (f - 1)), "rb") as src, open(path, "wb") as dst:
                fcntl.ioctl(dst.fileno(), FICLONE, src.fileno())
        else:
            with open(path, "wb") as out:
                out.write(rng.randbytes(rng.randint(3000, 9000)))
PY
sync
btrfs filesystem sync "$work/mnt-btrfs"
measure "btrfs, 200,000 files" "$work/mnt-btrfs/tree" 2
# Without root the trees cannot be searched, and every file is opened for FIEMAP.
chmod 755 "$work"
measure "btrfs, 200,000 files, without root" "$work/mnt-btrfs/tree" "none" setpriv --reuid=65534 --regid=65534 --clear-groups
