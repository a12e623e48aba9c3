#!/usr/bin/env bash
# The bash completion offers every option that `varnelok --help` prints, the values of the
# options that take a few, files where a file is asked for and folders elsewhere.
set -u
exe=$(realpath "$1")
script=$(realpath "$2")
library=/usr/share/bash-completion/bash_completion
[ -r "$library" ] || { echo "bash-completion is not installed"; exit 77; }
# shellcheck source=/dev/null
source "$library"
# shellcheck source=/dev/null
source "$script"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/photos" "$work/music"
touch "$work/map.png" "$work/scan.json"
cd "$work" || exit 1

# Completes the end of line as bash splits it (blanks and "=" break words) and prints the
# offers sorted, one line.
Complete() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  COMP_WORDS=()
  local word
  for word in $COMP_LINE; do
    while [[ $word == *=* ]]; do
      COMP_WORDS+=("${word%%=*}" "=")
      word=${word#*=}
    done
    [[ -n $word ]] && COMP_WORDS+=("$word")
  done
  [[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _varnelok varnelok "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2> /dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failures=0
while IFS='|' read -r line expected; do
  got=$(Complete "$line")
  [ "$got" = "$expected" ] || { echo "FAIL: '$line' offers '$got', not '$expected'"; failures=$((failures + 1)); }
done << 'TABLE'
varnelok --sh|--show=
varnelok --print --show=|1 2 3 4 allocated bytes clusters percent
varnelok --sort=|1 2 name size
varnelok --print --format=|text tsv
varnelok --hard-links=o|once
varnelok --one|--one-file-system
varnelok --exclude-f|--exclude-from=
varnelok --treemap=|map.png music photos
varnelok --export=|- map.png music photos scan.json
varnelok --print --import=s|scan.json
varnelok --print --depth=|
varnelok --print --show=2 |music photos
varnelok -- --|
varnelok -- p|photos
varnelok --record --keep=a|all
TABLE

offers=$(Complete "varnelok -")
options=$("$exe" --help | grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[^-]*//' | sort -u)
[ -n "$options" ] || { echo "FAIL: --help names no option"; failures=$((failures + 1)); }
for option in $options; do
  grep -qE -- "(^| )$option(=| |\$)" <<< "$offers" || { echo "FAIL: no completion for $option"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "completion checked"
exit "$failures"
