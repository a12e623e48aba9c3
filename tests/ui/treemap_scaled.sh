#!/usr/bin/env bash
# --treemap writes the picture in the pixels asked for, whatever scale the desktop sets for
# windows: at QT_SCALE_FACTOR 2 and 1.5 as without it.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/a" "$work/tree/b"
head -c 300000 /dev/zero > "$work/tree/a/f"
head -c 100000 /dev/zero > "$work/tree/b/g"
failures=0
for scale in "" 2 1.5; do
  rm -f "$work/map.png"
  env ${scale:+QT_SCALE_FACTOR=$scale} "$exe" --treemap="$work/map.png" --geometry=301x203 "$work/tree" > /dev/null 2>&1 ||
    { echo "FAIL: --treemap at scale '${scale:-none}' failed"; failures=$((failures + 1)); continue; }
  size=$(od -An -tu1 -j16 -N8 "$work/map.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  if [ "$size" = 301x203 ]; then
    echo "scale ${scale:-none}: $size"
  else
    echo "FAIL: at scale ${scale:-none} the picture is $size, not 301x203"
    failures=$((failures + 1))
  fi
done
exit "$failures"
