#!/usr/bin/env bash
# The window as a screen reader sees it, through AT-SPI: under Xvfb with a session bus of
# its own, the walk of the window's accessible tree (atspi_walk.py) finds the menus, the
# tree's rows read by name and size, and the treemap's tile under the keyboard cursor.
# Skips when Xvfb, D-Bus, the AT-SPI bus or pyatspi is missing.
set -u
build=$1
here=$(dirname "$0")
python=/usr/bin/python3
command -v Xvfb > /dev/null || { echo "Xvfb is not installed: the AT-SPI walk is not tried"; exit 77; }
command -v dbus-run-session > /dev/null || { echo "dbus-run-session is not installed: no session bus for AT-SPI"; exit 77; }
command -v xdotool > /dev/null || { echo "xdotool is not installed: no keys can be sent"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed: no accessibility bus"; exit 77; }
"$python" -c 'import pyatspi' 2> /dev/null || { echo "python3-pyatspi is not installed: the tree cannot be walked"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it on descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -1 "$work/display")

mkdir -p "$work/tree/media" "$work/tree/src" "$work/config/varnelok"
head -c 3000000 /dev/zero > "$work/tree/media/film.mkv"
head -c 1000000 /dev/zero > "$work/tree/src/main.c"
printf '[Window]\nTreemap=1\nGeometry=0,0,1000,700\n' > "$work/config/varnelok/varnelok.ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
dbus-run-session -- "$python" "$here/atspi_walk.py" "$build/varnelok" "$work/tree" ${VARNELOK_ATSPI_DUMP:+dump}
