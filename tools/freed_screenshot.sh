#!/usr/bin/env bash
# Makes docs/freed.png: the window on a btrfs tree with compressed files, reflinked copies
# and a snapshot, labelled in Show > Freed If Deleted with the Freed column beside the
# details. As root (a loop device), under a virtual X server; the settings go to a
# temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/varnelok
out=$PWD/docs/freed.png
[ "$(id -u)" = 0 ] || { echo "freed_screenshot: needs root for a loop device" >&2; exit 2; }
work=$(mktemp -d)
pids=()
device=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  sleep 0.5
  mountpoint -q "$work/mnt" && umount "$work/mnt"
  [ -n "$device" ] && losetup -d "$device"
  rm -rf "$work"
}
trap cleanup EXIT

truncate -s 1G "$work/btrfs.img"
mkfs.btrfs -q "$work/btrfs.img"
device=$(losetup --find --show "$work/btrfs.img")
mkdir "$work/mnt"
mount -o compress-force=zstd "$device" "$work/mnt"
top=$work/mnt
mkdir -p "$top/logs" "$top/builds/release" "$top/builds/copy" "$top/media"
python3 - "$top" <<'PY'
import random, sys
top = sys.argv[1]
rng = random.Random(3)
words = ["error", "request", "served", "user", "cache", "miss", "timeout", "retry"]
for i in range(4):
    with open("%s/logs/server-%d.log" % (top, i), "w") as f:
        for _ in range(250000):
            f.write(" ".join(rng.choice(words) for _ in range(8)) + "\n")
with open(top + "/builds/release/image.bin", "wb") as f:
    f.write(rng.randbytes(60 << 20))
with open(top + "/media/video.mkv", "wb") as f:
    f.write(rng.randbytes(40 << 20))
PY
cp --reflink=always "$top/builds/release/image.bin" "$top/builds/copy/image.bin"
btrfs -q subvolume create "$top/projects"
python3 -c "import random,sys; open(sys.argv[1],'wb').write(random.Random(5).randbytes(30 << 20))" "$top/projects/data.db"
btrfs -q subvolume snapshot "$top/projects" "$top/projects-snapshot"
sync
btrfs filesystem sync "$top" > /dev/null

mkdir -p "$work/config/varnelok"
cat > "$work/config/varnelok/varnelok.ini" << 'INI'
[Varnelok]
SortType=2
ShowType=5

[Window]
Details=1
Geometry=0,0,900,360
INI
display=${VARNELOK_DISPLAY:-17}
Xvfb ":$display" -screen 0 900x360x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=:$display
(cd "$work" && XDG_CONFIG_HOME=$work/config exec "$exe" mnt) > "$work/varnelok.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnelok - ' | head -1)
[ -n "$window" ] || { cat "$work/varnelok.log" >&2; exit 1; }
sleep 2
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+v r
sleep 2
xdotool key --clearmodifiers Home Right
sleep 2
import -window "$window" "$out"
echo "freed_screenshot: wrote $out ($(identify -format '%wx%h' "$out"))"
