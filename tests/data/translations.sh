#!/usr/bin/env bash
# Every .ts holds every text of the window's sources and of --help, each translated: lupdate
# over a copy adds no new text, and lrelease reports no unfinished and no untranslated entry.
#   translations.sh SOURCE_FOLDER LUPDATE LRELEASE
set -euo pipefail
src=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$src"/data/translations/varnelok_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  # --help's parts are marked in core/CommandLine.cpp with a macro of their own.
  report=$("$lupdate" -I "$src" -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=VARNELOK_HELP_TEXT \
           "$src/ui" "$src/core/CommandLine.cpp" -ts "$work/$name" 2>&1)
  new=$(sed -n 's/.*Found [0-9]* source text(s) (\([0-9]*\) new.*/\1/p' <<<"$report")
  if [ "$new" != 0 ]; then
    echo "$name: $new text(s) of the sources missing:"
    diff <(grep -o '<source>.*</source>' "$ts") <(grep -o '<source>.*</source>' "$work/$name") | grep '^>' || true
    status=1
  fi
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name: differs from what lupdate -no-obsolete makes of it (a text gone from the sources?)"
    diff "$ts" "$work/$name" | head -20
    status=1
  fi
  release=$("$lrelease" "$ts" -qm "$work/out.qm" 2>&1)
  unfinished=$(sed -n 's/.*(\([0-9]*\) finished and \([0-9]*\) unfinished).*/\2/p' <<<"$release")
  if [ -z "$unfinished" ] || [ "$unfinished" != 0 ] || grep -q untranslated <<<"$release"; then
    echo "$name: lrelease: $release"
    status=1
  fi
done
exit $status
