#!/usr/bin/env bash
# What deleting folders would free, saved and read back: an export with --show=5 shows the
# same figures again under --print --import --show=5 (not the allocated sizes, which differ
# here through a file hard-linked across folders), ncdu still reads that export, and a
# saved scan without the figures refuses --show=5 with the usage error of today.
set -u
exe=$(realpath "$1")/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/tree/a/deep" "$work/tree/b"
head -c 300000 /dev/urandom > "$work/tree/a/shared"
ln "$work/tree/a/shared" "$work/tree/b/shared"
head -c 100000 /dev/urandom > "$work/tree/b/own"
head -c 50000 /dev/urandom > "$work/tree/a/deep/own"

# The figures of a table of --format=tsv, without the root's name, which the export makes absolute.
figures() { awk -F'\t' '{ sub(/^.*tree/, "", $3); print $1, $2, $3 }' "$1"; }

cd "$work" || exit 1
"$exe" --export=saved.json --show=5 tree 2> err || fail "export: status $?"
[ ! -s err ] || fail "export said $(cat err)"
grep -q '"freed":true' saved.json || fail "the export's head does not say it carries the figure"
"$exe" --print --show=5 --format=tsv --depth=9 tree > live.tsv || fail "live --show=5: status $?"
"$exe" --print --show=2 --format=tsv --depth=9 tree > allocated.tsv || fail "live --show=2: status $?"
"$exe" --print --show=5 --format=tsv --depth=9 --import=saved.json > read.tsv 2> err || fail "import --show=5: status $?"
[ ! -s err ] || fail "import --show=5 said $(cat err)"
[ "$(wc -l < read.tsv)" -eq 4 ] || fail "import --show=5 shows $(wc -l < read.tsv) folders, not 4"
[ "$(figures live.tsv)" = "$(figures read.tsv)" ] || fail "read back: $(cat read.tsv), scanned: $(cat live.tsv)"
[ "$(cut -f1 live.tsv)" != "$(cut -f1 allocated.tsv)" ] || fail "the freed figures are the allocated sizes: no test"
"$exe" --print --show=5 --import=saved.json | head -1 | grep -qx 'Varnelok - .*/tree - Freed If Deleted' ||
  fail "caption $("$exe" --print --show=5 --import=saved.json | head -1)"

# Figures that counted compressed extents at their length say so again.
sed '1s/"freed":true/"freed":true,"freed_at_most":true/' saved.json > atmost.json
"$exe" --print --show=5 --import=atmost.json | head -1 | grep -q ' - Freed If Deleted - compressed: at most$' ||
  fail "at most: caption $("$exe" --print --show=5 --import=atmost.json | head -1)"

# Folders' figures without the head's word are no saved figures.
sed '1s/,"freed":true//' saved.json > unmarked.json
"$exe" --print --show=5 --import=unmarked.json > out 2> err
status=$?
[ "$status" -eq 2 ] && [ ! -s out ] || fail "figures without the head's word: status $status"

if command -v ncdu > /dev/null; then
  # ncdu reads our export, the extra key ignored, and what it writes back lacks the figure.
  ncdu -f saved.json -o ncdu.json 2> err || fail "ncdu cannot read the export: $(cat err)"
  "$exe" --print --show=2 --format=tsv --depth=9 --import=ncdu.json > ncdu.tsv || fail "ncdu's file: status $?"
  [ "$(figures ncdu.tsv)" = "$(figures allocated.tsv)" ] || fail "ncdu read $(cat ncdu.tsv), we scanned $(cat allocated.tsv)"
  "$exe" --print --show=5 --import=ncdu.json > out 2> err
  status=$?
  [ "$status" -eq 2 ] || fail "ncdu's file with --show=5: status $status"
  [ ! -s out ] || fail "ncdu's file with --show=5 wrote to standard output"
  [ "$(cat err)" = "varnelok: --show=5 needs a scan of a local disk: not with --import, --compare or --stats
Try 'varnelok --help' for more information." ] || fail "ncdu's file with --show=5 said $(cat err)"
else
  echo "ncdu is not installed: its part skipped"
fi

[ "$failures" -eq 0 ] && echo "all freed read-back checks passed"
exit $((failures > 0))
