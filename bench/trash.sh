#!/bin/sh
# Moves N files (default 10000) to the trash twice: with `gio trash` in one call, and from
# the window's files pane with all of them selected. Both use a trash of their own in a
# temporary folder, on the same file system as the files.
#   bench/trash.sh [BUILD_DIR] [N]
set -eu
build=${1:-build}
count=${2:-10000}
cmake --build "$build" --target varnelok_trashbench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/varnelok-trash-XXXXXX")
trap 'rm -rf "$work"' EXIT

make_files() {
  mkdir -p "$1"
  (cd "$1" && seq -f "file %05g.txt" 1 "$count" | xargs -d '\n' touch)
}

# Two rounds in turn, each of its own folders and trash: the file system's inode allocation
# slows down after many deletions, so neither side always follows the other's clean-up.
# Each side's best round counts.
gio_best=
ours_best=
for round in 1 2; do
  for side in window gio; do
    export XDG_DATA_HOME="$work/data-$round-$side"
    mkdir -p "$XDG_DATA_HOME"
    make_files "$work/$round-$side"
    if [ $side = gio ]; then
      start=$(date +%s.%N)
      (cd "$work/$round-$side" && find . -maxdepth 1 -type f -print0 | xargs -0 gio trash)
      end=$(date +%s.%N)
      t=$(echo "$end - $start" | bc)
      left=$(find "$work/$round-$side" -type f | wc -l)
      echo "round $round gio trash: $count files in $t s ($left left)"
      if [ -z "$gio_best" ] || [ "$(echo "$t < $gio_best" | bc)" = 1 ]; then gio_best=$t; fi
    else
      line=$("$build/bench/varnelok_trashbench" "$work/$round-$side" "$work/settings.ini" 2>/dev/null)
      echo "round $round window: $line"
      t=$(echo "$line" | sed 's/.*moved_in \([0-9.]*\) s.*/\1/')
      if [ -z "$ours_best" ] || [ "$(echo "$t < $ours_best" | bc)" = 1 ]; then ours_best=$t; fi
    fi
  done
done
echo "best: window $ours_best s, gio $gio_best s, ratio $(echo "scale=2; $ours_best / $gio_best" | bc)"
