#!/usr/bin/env bash
# Output that cannot be written ends with "varnelok: write error: <reason>" on standard
# error and exit status 1: a full device, a closed standard output, and a reader that
# went away while SIGPIPE is ignored. Output that could be written gives status 0.
set -u
exe=$1/varnelok
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/small/sub"
head -c 1000 /dev/zero > "$work/small/sub/file"
# Enough lines to overflow a pipe's buffer many times over.
mkdir "$work/big"
(cd "$work/big" && seq -f 'folder-with-a-fairly-long-name-%05g' 1 4000 | xargs mkdir)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDERR-TEXT -- COMMAND...: runs the command with its standard error in a file.
expect() {
  local status=$1 text=$2
  shift 3
  "$@" 2> "$work/err"
  local got=$?
  if [ "$got" != "$status" ]; then fail "$* -> status $got, not $status"; fi
  if [ -z "$text" ]; then
    if [ -s "$work/err" ]; then fail "$* wrote on standard error: $(head -c 300 "$work/err")"; fi
  elif ! grep -qxF "$text" "$work/err"; then
    fail "$* -> standard error lacks '$text': $(head -c 300 "$work/err")"
  fi
}

full() { "$@" > /dev/full; }
closed() { "$@" >&-; }
tofile() { "$@" > "$work/out"; }

for mode in "--print $work/small" "--largest=5 $work/small" "--help" "--version"; do
  # shellcheck disable=SC2086
  set -- $mode
  expect 0 "" -- tofile "$exe" "$@"
  [ -s "$work/out" ] || fail "$mode wrote nothing"
  expect 1 "varnelok: write error: No space left on device" -- full "$exe" "$@"
  expect 1 "varnelok: write error: Bad file descriptor" -- closed "$exe" "$@"
done

# A closed standard output, also while the walk opens a great many folders.
expect 1 "varnelok: write error: Bad file descriptor" -- closed "$exe" --print "$work/big"

# The reader takes one line and goes; with SIGPIPE ignored the writer sees EPIPE.
(
  trap '' PIPE
  "$exe" --print "$work/big" 2> "$work/err" | head -1 > "$work/head"
  echo "${PIPESTATUS[0]}" > "$work/status"
)
[ "$(cat "$work/status")" = 1 ] || fail "ignored SIGPIPE: status $(cat "$work/status"), not 1"
grep -qxF "varnelok: write error: Broken pipe" "$work/err" || fail "ignored SIGPIPE: $(head -c 300 "$work/err")"
[ "$(cat "$work/head")" = "Varnelok - $work/big" ] || fail "ignored SIGPIPE: first line $(cat "$work/head")"

[ "$failures" = 0 ] && echo "every write error was reported"
exit "$failures"
