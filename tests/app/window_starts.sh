#!/usr/bin/env bash
# The executable opens its window through the window module, both from the build folder
# and once installed: started on a folder it must still be running after a few seconds
# (it would have ended at once with a message if the module could not be loaded).
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/sub"
cmake --install "$build" --prefix "$work/prefix" > /dev/null || exit 1

failures=0
# The shipped data is found from the build folder and once installed.
for exe in "$build/varnelok" "$work/prefix/bin/varnelok"; do
  "$exe" --reclaimable "$work/tree" > /dev/null 2> "$work/err" ||
    { echo "--reclaimable does not find its rules: $exe: $(cat "$work/err")"; failures=$((failures + 1)); }
done
for exe in "$build/varnelok" "$work/prefix/bin/varnelok"; do
  XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$exe" "$work/tree" 2> "$work/err" &
  pid=$!
  sleep 3
  if kill -0 "$pid" 2> /dev/null; then
    kill "$pid"
    wait "$pid" 2> /dev/null
    echo "window started: $exe"
  else
    wait "$pid"
    echo "window did not start: $exe (status $?)"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done
exit "$failures"
