#!/usr/bin/env bash
# The files that --export and --treemap write: made only once the scan is done, so that a
# root that cannot be read leaves FILE as it was, the scan never lists them, and a signal
# that ends the program leaves no temporary file; FILE written only where a shell redirect
# could write it, and "-" is standard output.
set -u
exe=$(cd "$1" && pwd)/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# leftovers FOLDER: the temporary files of the program in FOLDER, one a line.
leftovers() { find "$1" -maxdepth 1 -name '.*-??????' -printf '%f\n'; }

mkdir -p small/sub
head -c 5000 /dev/zero > small/sub/file

# A root that cannot be read, or is not a folder: status 2, and a good saved scan stays.
"$exe" --export=good.json small || fail "--export of a readable folder failed"
cp good.json before.json
"$exe" --export=good.json /nonexistent 2> err
status=$?
[ "$status" = 2 ] || fail "--export of /nonexistent: status $status, not 2"
cmp -s good.json before.json || fail "--export of /nonexistent changed good.json"
grep -qxF "varnelok: cannot read '/nonexistent': No such file or directory" err || fail "--export of /nonexistent: $(cat err)"
"$exe" --export=good.json small/sub/file 2> err
[ $? = 2 ] || fail "--export of a file: status not 2"
cmp -s good.json before.json || fail "--export of a file changed good.json"
"$exe" --print --compare=good.json small/sub/file > printed 2> err
status=$?
[ "$status" = 2 ] || fail "--compare with a file as root: status $status, not 2"
grep -q "(gone)" printed && fail "--compare with a file as root printed folders as gone"
grep -qxF "varnelok: cannot read 'small/sub/file': Not a directory" err || fail "--compare with a file as root: $(cat err)"
[ -z "$(leftovers .)" ] || fail "a failed export left $(leftovers .)"

# An export into the scanned folder does not list its own temporary file.
mkdir self
head -c 100 /dev/zero > self/data
"$exe" --export=self/out.json self || fail "--export into the scanned folder failed"
grep -q '"name":"\.out\.json-' self/out.json && fail "the export lists its own temporary file"
grep -q '"name":"data"' self/out.json || fail "the export into the scanned folder lacks data"

# SIGINT, SIGTERM and SIGHUP while the export runs leave no temporary file. A tree large
# enough that scanning and writing take a while; each signal is sent once the temporary
# file is seen, or at the latest after some time.
mkdir big
python3 - big <<'PY'
import os, sys
for d in range(300):
    folder = os.path.join(sys.argv[1], "folder-%03d" % d)
    os.mkdir(folder)
    for f in range(250):
        os.close(os.open(os.path.join(folder, "a-file-with-a-long-name-%04d" % f), os.O_WRONLY | os.O_CREAT))
PY
mkdir out
seen=0
# Job control, so that background jobs do not start with SIGINT ignored.
set -m
for signal in INT TERM HUP; do
  for round in 1 2 3; do
    "$exe" --export=out/big.json --threads=2 big &
    pid=$!
    for _ in $(seq 1 2000); do
      [ -n "$(leftovers out)" ] && { seen=$((seen + 1)); break; }
      kill -0 "$pid" 2> /dev/null || break
    done
    kill -s "$signal" "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    [ -z "$(leftovers out)" ] || fail "SIG$signal left $(leftovers out)"
    rm -f out/.big.json-*
  done
done
set +m
[ "$seen" -gt 0 ] || echo "note: no signal came while the temporary file was there"

# Targets: one the user may not open for writing is refused as a redirect refuses it;
# one with other hard links, or of another owner, is written in place.
if [ "$(id -u)" = 0 ]; then as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }; else as_user() { "$@"; }; fi
mkdir -m 777 shared
chmod 755 "$work"
echo old > shared/rofile.json
chmod 444 shared/rofile.json
as_user "$exe" --export=shared/rofile.json small 2> err
status=$?
[ "$status" = 2 ] || fail "--export onto a read-only file: status $status, not 2"
[ "$(cat shared/rofile.json)" = old ] || fail "--export onto a read-only file replaced it"
grep -qxF "varnelok: cannot write 'shared/rofile.json': Permission denied" err || fail "read-only file: $(cat err)"
echo old > shared/first.json
ln shared/first.json shared/second.json
chmod 666 shared/first.json
as_user "$exe" --export=shared/first.json small || fail "--export onto a hard-linked file failed"
[ "$(stat -c %h shared/second.json)" = 2 ] || fail "--export broke the hard link"
cmp -s shared/first.json shared/second.json || fail "the other name of the hard link shows another text"
grep -q '"name":"sub"' shared/second.json || fail "the hard-linked file was not written"
if [ "$(id -u)" = 0 ]; then
  echo old > shared/theirs.json
  chmod 666 shared/theirs.json
  as_user "$exe" --export=shared/theirs.json small || fail "--export onto another's writable file failed"
  [ "$(stat -c %u shared/theirs.json)" = 0 ] || fail "--export onto another's file took it over"
  grep -q '"name":"sub"' shared/theirs.json || fail "another's writable file was not written"
fi
[ -z "$(leftovers shared)" ] || fail "the exports left $(leftovers shared)"

# --treemap=- writes the picture to standard output, never to a file named "-".
"$exe" --treemap=- --geometry=20x10 small > picture.png || fail "--treemap=- failed"
[ "$(head -c 8 picture.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "--treemap=- wrote no PNG"
[ -e ./- ] && fail "--treemap=- made a file named -"
"$exe" --treemap=- --geometry=20x10 small > /dev/full 2> err
status=$?
[ "$status" = 1 ] || fail "--treemap=- to a full device: status $status, not 1"
grep -qxF "varnelok: write error: No space left on device" err || fail "--treemap=- to a full device: $(cat err)"
"$exe" --treemap=- --geometry=20x10 small >&- 2> err
grep -qxF "varnelok: write error: Bad file descriptor" err || fail "--treemap=- to a closed output: $(cat err)"

[ "$failures" = 0 ] && echo "every output file was written as it should be"
exit "$failures"
