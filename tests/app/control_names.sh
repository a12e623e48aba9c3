#!/usr/bin/env bash
# Names that hold C1 control characters (U+009B, the terminal's CSI, as UTF-8 or as a raw
# byte) print with "?" in their place, in the caption and in the folder lines; other
# bytes, valid UTF-8 or not, print as they are.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top="$work/top$(printf '\xc2\x9b')2J"
mkdir -p "$top/a$(printf '\xc2\x9b')31m" "$top/b$(printf '\x9b')31m" "$top/c$(printf '\xc3\xa9\xff')"

"$exe" --print "$top" > "$work/out" 2> "$work/err" || { echo "FAIL: status $?"; cat "$work/err"; exit 1; }
printf 'Varnelok - %s/top?2J\n' "$work" > "$work/want"
printf '        0 kb  %s/top?2J\n' "$work" >> "$work/want"
printf '          0 kb  a?31m\n          0 kb  b?31m\n          0 kb  c\xc3\xa9\xff\n' >> "$work/want"
if ! diff <(head -5 "$work/out") "$work/want"; then
  echo "FAIL: control characters reached the output"
  exit 1
fi
if LC_ALL=C grep -q $'[\x80-\x9f]' "$work/out"; then
  echo "FAIL: a byte 0x80..0x9f is left"
  exit 1
fi
echo "control characters print as ?"
