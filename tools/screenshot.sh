#!/usr/bin/env bash
# Makes docs/screenshot.png: the window with its panes on, under a virtual X server.
#   tools/screenshot.sh               on a small tree of home-folder files made here
#   tools/screenshot.sh DIRECTORY     on that tree, for instance the benchmark tree
# Needs build/varnelok, Xvfb, xdotool and ImageMagick's import; the window's settings go
# to a temporary folder, so the user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/varnelok
out=$PWD/docs/screenshot.png
[ -x "$exe" ] || { echo "screenshot: build the program first (./build.sh)" >&2; exit 2; }
for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || { echo "screenshot: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A home folder of sparse files: sizes without the disk space, the same on every run,
# changed on days of the two years before 20 November 2024.
MakeTree() {
  local root=$1 i stamp=1732104000
  RANDOM=7
  mkdir -p "$root"/{Videos/Holidays,Photos/{2023,2024},Music/{Jazz,Classical},Downloads} \
    "$root"/Projects/{website/{src,assets},engine/{src,tests,build}} "$root"/Documents/{Letters,Taxes} \
    "$root"/.cache/thumbnails
  Make() {
    truncate -s "$2" "$root/$1"
    touch -d "@$((stamp - RANDOM % 730 * 86400 - RANDOM))" "$root/$1"
  }
  Make Videos/Holidays/beach-2023.mkv 3400M
  Make Videos/Holidays/mountains-2024.mp4 2100M
  Make Videos/concert.webm 900M
  for i in $(seq 1 60); do Make "Photos/2023/IMG_$((4000 + i)).jpg" "$((3000 + RANDOM % 4000))K"; done
  for i in $(seq 1 90); do Make "Photos/2024/IMG_$((6000 + i)).jpg" "$((3000 + RANDOM % 5000))K"; done
  for i in $(seq 1 24); do Make "Music/Jazz/track-$i.flac" "$((20 + RANDOM % 30))M"; done
  for i in $(seq 1 30); do Make "Music/Classical/movement-$i.ogg" "$((6 + RANDOM % 12))M"; done
  Make Downloads/debian-12-amd64-netinst.iso 628M
  Make Downloads/firmware.tar.xz 180M
  Make Downloads/editor.deb 95M
  Make Downloads/sources.zip 42M
  for i in $(seq 1 40); do Make "Projects/engine/src/unit$i.cpp" "$((8 + RANDOM % 40))K"; done
  for i in $(seq 1 12); do Make "Projects/engine/tests/test$i.cpp" "$((4 + RANDOM % 20))K"; done
  Make Projects/engine/build/engine 48M
  Make Projects/engine/build/libengine.so 31M
  for i in $(seq 1 20); do Make "Projects/website/src/page$i.html" "$((3 + RANDOM % 30))K"; done
  for i in $(seq 1 25); do Make "Projects/website/assets/figure$i.png" "$((200 + RANDOM % 900))K"; done
  for i in $(seq 1 15); do Make "Documents/Letters/letter-$i.odt" "$((20 + RANDOM % 200))K"; done
  for i in $(seq 1 10); do Make "Documents/Taxes/return-$((2014 + i)).pdf" "$((300 + RANDOM % 2000))K"; done
  for i in $(seq 1 200); do Make ".cache/thumbnails/$i.png" "$((10 + RANDOM % 40))K"; done
  find "$root" -type d -exec touch -d "@$((stamp - 800 * 86400))" {} +
}

tree=${1:-}
start=$PWD
if [ -z "$tree" ]; then
  MakeTree "$work/home"
  tree=home   # named from its parent, so the root's label is short
  start=$work
fi

mkdir -p "$work/config/varnelok" "$(dirname "$out")"
cat > "$work/config/varnelok/varnelok.ini" << 'EOF'
[Varnelok]
SortType=2
ShowType=1

[Window]
Files=1
Details=1
Treemap=1
Geometry=0,0,1200,760
Splitter=640,560
RightSplitter=260,440
EOF

# Xvfb picks a free display and writes its number to the pipe.
mkfifo "$work/display"
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1200x760x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&3 || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display

(cd "$start" && XDG_CONFIG_HOME=$work/config exec "$exe" "$tree") > "$work/varnelok.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnelok - ' | head -1)
[ -n "$window" ] || { cat "$work/varnelok.log" >&2; exit 1; }
# Waits until the window has looked the same for a second: the scan has ended and the
# panes have drawn what it found.
Settle() {
  local previous="" now same=0 i
  for i in $(seq 1 120); do
    sleep 0.5
    now=$(import -window "$window" -depth 8 rgb:- | md5sum)
    if [ "$now" = "$previous" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
    fi
    previous=$now
  done
  echo "screenshot: the window did not settle; taking it as it is" >&2
}
Settle
# Open the largest folder below the root and select the third largest, so the files pane
# lists its files and the treemap outlines it.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Home Down Right Down Down Down
Settle
import -window "$window" "$out"
echo "screenshot: wrote $out ($(identify -format '%wx%h' "$out"))"
