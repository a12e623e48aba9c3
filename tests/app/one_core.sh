#!/usr/bin/env bash
# The window module holds no copy of core or platform: it defines none of their symbols,
# so their static state (arenas, pending files, settings) is the executable's alone, and
# the executable exports every one that the module uses.
set -u
build=$1
module=$build/varnelok-window.so
exe=$build/varnelok
command -v nm > /dev/null || { echo "nm is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The strong global symbols of the two libraries: a copy of any of their objects defines some.
nm --defined-only --extern-only "$build/libvarnelok_core.a" "$build/libvarnelok_platform.a" 2> /dev/null |
  awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u > "$work/core"
[ -s "$work/core" ] || { echo "FAIL: no symbols in the core and platform libraries"; exit 1; }
nm --defined-only --extern-only "$module" | awk 'NF == 3 { print $3 }' | sort -u > "$work/module-defined"
copies=$(comm -12 "$work/core" "$work/module-defined")
if [ -n "$copies" ]; then
  echo "FAIL: the window module defines $(wc -l <<< "$copies") symbols of core or platform, such as:"
  head -5 <<< "$copies"
  failures=$((failures + 1))
fi

nm -D --undefined-only "$module" | awk '{ print $NF }' | sed 's/@.*//' | sort -u > "$work/module-needs"
comm -12 "$work/core" "$work/module-needs" > "$work/from-exe"
[ -s "$work/from-exe" ] || { echo "FAIL: the window module uses nothing of core"; failures=$((failures + 1)); }
nm -D --defined-only "$exe" | awk 'NF == 3 { print $3 }' | sort -u > "$work/exe-exports"
missing=$(comm -23 "$work/from-exe" "$work/exe-exports")
if [ -n "$missing" ]; then
  echo "FAIL: the executable does not export $(wc -l <<< "$missing") symbols the module needs, such as:"
  head -5 <<< "$missing"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "one core: the module takes $(wc -l < "$work/from-exe") symbols of core and platform from the executable"
exit "$failures"
