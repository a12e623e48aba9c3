#!/usr/bin/env bash
# Under tight limits the walk goes on with what it can get and prints what it prints
# without them: few descriptors (a deep chain and a comb, where each level holds a folder
# "leaf" and the folder "c" that the walk goes on through), and an address-space limit
# that leaves room for only some of the threads asked for.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
python3 - "$work/tree" <<'PY'
import os, sys
top = sys.argv[1]
for shape, depth in (("chain", 1500), ("comb", 1500)):
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    os.mkdir(shape, dir_fd=fd)
    at = os.open(shape, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    for level in range(depth):
        os.close(os.open("f", os.O_WRONLY | os.O_CREAT, dir_fd=at))
        if shape == "comb":
            os.mkdir("c", dir_fd=at)
            os.mkdir("leaf", dir_fd=at)
        else:
            os.mkdir("c", dir_fd=at)
        nxt = os.open("c", os.O_RDONLY | os.O_DIRECTORY, dir_fd=at)
        os.close(at)
        at = nxt
    os.close(at)
PY
failures=0
check() {   # name, limit command, arguments...
  local name=$1 limit=$2
  shift 2
  # The free space moves with what other tests write meanwhile.
  "$exe" "$@" 2>&1 | grep -v '^Free Space: ' > "$work/plain.out"
  (eval "$limit"; "$exe" "$@") 2>&1 | grep -v '^Free Space: ' > "$work/limited.out"
  if cmp -s "$work/plain.out" "$work/limited.out"; then
    echo "same output: $name"
  else
    echo "DIFFERENT output: $name"
    diff "$work/plain.out" "$work/limited.out" | head -5
    failures=$((failures + 1))
  fi
}
check "chain, 16 descriptors" "ulimit -n 16" --print --depth=3 "$work/tree/chain"
check "comb, 16 descriptors" "ulimit -n 16" --print --depth=3 --sort=2 "$work/tree/comb"
check "comb, 16 descriptors, one thread" "ulimit -n 16" --print --threads=1 --depth=2 "$work/tree/comb"
check "200 threads in 250 MB" "ulimit -v 250000" --print --threads=200 --depth=2 "$work/tree/comb"
check "largest, 16 descriptors" "ulimit -n 16" --largest=5 "$work/tree"
exit $failures
