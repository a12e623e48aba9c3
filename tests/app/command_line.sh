#!/usr/bin/env bash
# The program as a shell runs it: a usage error is one line naming the problem and a hint,
# status 2, nothing on standard output; --help and --version write to standard output with
# status 0; an export to a name ending in .gz is gzip that reads back as the same scan.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
hint="Try 'varnelok --help' for more information."

while IFS='|' read -r args problem; do
  read -ra words <<< "$args"
  "$exe" "${words[@]}" > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$args: status $status"
  [ ! -s "$work/out" ] || fail "$args: wrote to standard output"
  [ "$(cat "$work/err")" = "varnelok: $problem
$hint" ] || fail "$args: said $(cat "$work/err")"
done << 'TABLE'
--bogus|unknown option --bogus
--print --show 7 /x|bad value in --show=7
--print --threads|--threads needs a value
--largest=5|no directory named
TABLE

"$exe" --help > "$work/out" 2> "$work/err" || fail "--help: status $?"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"
head -1 "$work/out" | grep -q '^usage: varnelok' || fail "--help does not start with the usage"
grep -q 'joined with single blanks' "$work/out" || fail "--help does not say what the directory words are"
[ "$("$exe" --version)" = "varnelok $(sed -n 's/^project(Varnelok VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] ||
  fail "--version prints $("$exe" --version)"

mkdir -p "$work/tree/a b" "$work/tree/c"
printf 'some text\n' > "$work/tree/a b/f.txt"
printf 'object\n' > "$work/tree/c/f.o"
"$exe" --export "$work/s.json.gz" --exclude '*.o' "$work/tree" || fail "--export to .gz: status $?"
gzip -t "$work/s.json.gz" 2> /dev/null || fail "--export to a .gz name is not gzip"
zcat "$work/s.json.gz" 2> /dev/null | grep -q '"f.txt"' || fail "the gzip export lacks f.txt"
zcat "$work/s.json.gz" 2> /dev/null | grep -q '"f.o".*"excluded":"pattern"' || fail "the gzip export does not mark f.o excluded"
"$exe" --export "$work/s.json" "$work/tree" || fail "--export: status $?"
head -c 2 "$work/s.json" | grep -q '^\[1' || fail "--export to a .json name is not plain JSON"
# The tree lines, without the caption and the status texts of the moment.
read_back=$("$exe" --print --import "$work/s.json.gz" | sed 1d | head -n -2)
scanned=$("$exe" --print --exclude '*.o' "$work/tree" | sed 1d | head -n -2)
grep -q '  a b$' <<< "$scanned" && [ "$read_back" = "$scanned" ] || fail "the gzip export reads back as another tree"
[ "$failures" -eq 0 ] && echo "command line checked"
exit "$failures"
