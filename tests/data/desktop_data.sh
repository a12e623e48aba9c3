#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and the entry still
# offers Varnelok for folders ("Open With") under the id the window gives itself.
set -u
source_dir=$1
id=io.github.varnelok.Varnelok
entry=$source_dir/data/$id.desktop
metainfo=$source_dir/data/$id.metainfo.xml
ran=0
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if command -v desktop-file-validate > /dev/null; then
  ran=1
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  grep -qiE 'error|warning' <<< "$report" && fail "desktop-file-validate: $report"
fi
if command -v appstreamcli > /dev/null; then
  ran=1
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
fi
[ "$ran" -eq 1 ] || { echo "neither desktop-file-utils nor appstream is installed"; exit 77; }

grep -qE '^MimeType=(.*;)?inode/directory;' "$entry" || fail "the entry does not offer itself for folders"
grep -qE '^Exec=varnelok .*%f$' "$entry" || fail "the entry does not hand the folder to varnelok"
grep -q "setDesktopFileName(\"$id\")" "$source_dir/ui/main/RunWindow.cpp" || fail "the window does not name $id as its desktop entry"
[ "$failures" -eq 0 ] && echo "desktop entry and metainfo checked"
exit "$failures"
