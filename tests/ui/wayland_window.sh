#!/usr/bin/env bash
# The window on a Wayland compositor (weston's headless backend): it starts with Qt's
# wayland platform and no X display, tells the compositor the desktop entry's name as its
# app id, scans the folder it was given and draws its tree. Skips when weston, Qt's
# wayland plugin or ImageMagick is missing.
set -u
exe=$1/varnelok
command -v weston > /dev/null && command -v weston-screenshooter > /dev/null ||
  { echo "weston is not installed: the window under Wayland is not tried"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2> /dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so > /dev/null 2>&1 ||
  { echo "Qt's wayland platform plugin (qt6-wayland) is not installed"; exit 77; }
command -v convert > /dev/null || { echo "ImageMagick is not installed: the screenshot cannot be read"; exit 77; }

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config WAYLAND_DISPLAY=varnelok-test
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston_pid= window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2> /dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The bands of screen lines that hold the folder icons' yellow, the only yellow there is.
YellowRows() {
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
width = int(sys.argv[1])
data = sys.stdin.buffer.read()
rows, band = 0, 0
for y in range(len(data) // (3 * width) + 1):
    line = data[3 * width * y:3 * width * (y + 1)]
    yellow = sum(1 for x in range(0, len(line) - 2, 3)
                 if line[x] > 200 and 150 < line[x + 1] < 215 and line[x + 2] < 120)
    if yellow >= 4:
        band += yellow
    elif band:
        rows += band >= 30
        band = 0
print(rows)' "$(identify -format %w "$1")"
}

# Shows folder $1 under Wayland and leaves in $rows the yellow rows on the screen once
# there are at least $2 of them, or after 10 s.
Show() {
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$exe" "$1" > "$work/out" 2> "$work/err" &
  window_pid=$!
  rows=0
  for _ in $(seq 40); do
    sleep 0.25
    kill -0 "$window_pid" 2> /dev/null || break
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && weston-screenshooter > /dev/null 2>&1)
    shot=$(ls "$work"/wayland-screenshot-*.png 2> /dev/null | head -1)
    [ -n "$shot" ] || continue
    rows=$(YellowRows "$shot")
    [ "$rows" -ge "$2" ] && break
  done
  kill -0 "$window_pid" 2> /dev/null || { grep -v '^\[' "$work/err" | tail -20; fail "the window ended under Wayland"; }
}

# --debug offers the screenshooter protocol; pixman needs no GPU.
weston --backend=headless-backend.so --use-pixman --debug --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  --width=1024 --height=768 > "$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log"; echo "FAIL: weston did not start"; exit 1; }

# The window's own yellow (its icon, the root's row) on an empty folder, then a folder
# with three folders: three rows more.
mkdir -p "$work/empty" "$work/tree/alpha" "$work/tree/beta" "$work/tree/gamma"
for d in alpha beta gamma; do head -c 50000 /dev/zero > "$work/tree/$d/f"; done
Show "$work/empty" 99
baseline=$rows
kill "$window_pid"; wait "$window_pid" 2> /dev/null
Show "$work/tree" $((baseline + 3))
[ "$baseline" -ge 1 ] && [ "$rows" -eq $((baseline + 3)) ] ||
  fail "the tree drew $rows rows of folders, $baseline for an empty folder: not three more"
grep -q 'set_app_id("io.github.varnelok.Varnelok")' "$work/err" ||
  fail "the window's app id is not the desktop entry's name"
[ -f "$(dirname "$0")/../../data/io.github.varnelok.Varnelok.desktop" ] || fail "no desktop entry of that name"
[ "$failures" -eq 0 ] && echo "window under Wayland: started, scanned, drew the three folders, app id io.github.varnelok.Varnelok"
exit "$failures"
