#!/usr/bin/env bash
# The manual page formats without a warning, names the program's version, and describes
# every option that `varnelok --help` prints.
set -u
exe=$1
page=$2
command -v groff > /dev/null || { echo "groff is not installed"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff failed"
[ -z "$warnings" ] || fail "groff warns: $warnings"
if command -v man > /dev/null; then
  text=$(MANWIDTH=80 man -l "$page" 2> /dev/null)
  grep -q '^NAME' <<< "$text" && grep -q '^EXIT STATUS' <<< "$text" || fail "man -l does not render the page"
fi

version=$("$exe" --version)
grep -q "^\.TH VARNELOK 1 [0-9-]* \"$version\"" "$page" || fail "the .TH line does not name \"$version\""

# The page's text with roff's escapes for a hyphen and a font taken out.
source=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\c$//' "$page")
options=$("$exe" --help | grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[^-]*//' | sort -u)
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
  grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)" <<< "$source" || fail "the manual page lacks $option"
done
[ "$failures" -eq 0 ] && echo "manual page checked: $(wc -w <<< "$options") options of --help"
exit "$failures"
