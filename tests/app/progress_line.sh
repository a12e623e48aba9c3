#!/usr/bin/env bash
# A headless scan whose standard error is a terminal shows a line of progress there, redrawn
# as it goes and erased at its end; the output is the same as without one, and standard
# error that is no terminal gets no such line. Runs on the slow test file system.
set -u
exe=$1/varnelok
testfs=${2:-}
[ -n "$testfs" ] && [ -x "$testfs" ] && [ -r /dev/fuse ] && [ -w /dev/fuse ] ||
  { echo "no test file system or no /dev/fuse: the progress line is not tried"; exit 77; }
command -v script > /dev/null || { echo "script (util-linux) is missing"; exit 77; }
work=$(mktemp -d)
fspid=
cleanup() {
  [ -n "$fspid" ] && { fusermount3 -u "$work/mnt" 2> /dev/null || umount "$work/mnt" 2> /dev/null; wait "$fspid"; }
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/mnt"
# Every call waits 10 ms: the scan of 2 x 4 folders of 20 files takes a good half second.
"$testfs" "$work/mnt" --latency-ms=10 --tree=2,4,20 2> /dev/null &
fspid=$!
for _ in $(seq 100); do [ -e "$work/mnt/small" ] && break; sleep 0.05; done
[ -e "$work/mnt/small" ] || { echo "the test file system could not be mounted"; exit 77; }

tree=$work/mnt/tree
script -qfec "'$exe' --print --timeout=0 '$tree' > '$work/tty.out'" "$work/typescript" > /dev/null ||
  fail "--print under a terminal: status $?"
"$exe" --print --timeout=0 "$tree" > "$work/plain.out" 2> "$work/plain.err" || fail "--print: status $?"
# What the terminal was sent, less script's own first and last lines.
sent=$(sed '1d;$d' "$work/typescript")
grep -q $'\r\e\\[KScanning: [0-9]* entries, ' <<< "$sent" || fail "no progress line on the terminal: $(cat -v <<< "$sent")"
grep -q 'Scanning: [0-9]* entries, [0-9.]* [KMG]\?i\?B, g[01]' <<< "$sent" || fail "the line names no entries, size and folder: $(cat -v <<< "$sent")"
[ "${sent: -4}" = $'\r\e[K' ] || fail "the line is not erased at the end: $(tail -c 60 <<< "$sent" | cat -v)"
diff <(grep -v '^Free Space' "$work/plain.out") <(grep -v '^Free Space' "$work/tty.out") > /dev/null ||
  fail "the output under a terminal differs"
grep -q 'Scanning' "$work/plain.err" && fail "a progress line went to standard error that is no terminal"
[ "$failures" -eq 0 ] && echo "progress line checked: $(grep -o 'Scanning' <<< "$sent" | wc -l) redraws, erased at the end"
exit "$failures"
