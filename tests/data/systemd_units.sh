#!/usr/bin/env bash
# The timer and service that record a folder's history pass `systemd-analyze verify` as
# an instance for a real folder, and the service's command records it.
set -u
exe=$(realpath "$1")/varnelok
data=$(realpath "$2")
command -v systemd-analyze > /dev/null && command -v systemd-escape > /dev/null ||
  { echo "systemd is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/My Files/sub" "$work/units" "$work/runtime" "$work/state"
chmod 700 "$work/runtime"
head -c 5000 /dev/zero > "$work/My Files/sub/f"
instance=$(systemd-escape --path "$work/My Files")
# The units as installed, with the program where this build keeps it.
sed "s|^ExecStart=varnelok |ExecStart=$exe |" "$data/varnelok-record@.service" \
  > "$work/units/varnelok-record@$instance.service"
cp "$data/varnelok-record@.timer" "$work/units/varnelok-record@$instance.timer"
grep -q "^ExecStart=$exe " "$work/units/varnelok-record@$instance.service" || fail "the service runs no varnelok"

if ! report=$(cd "$work/units" && XDG_RUNTIME_DIR=$work/runtime systemd-analyze --user --man=no verify \
    "./varnelok-record@$instance.timer" "./varnelok-record@$instance.service" 2>&1); then
  fail "systemd-analyze verify: $report"
fi

# The service's command with %f as systemd gives it: the unescaped path. systemd splits
# the line at blanks, and varnelok joins the words after -- again.
command=$(sed -n 's/^ExecStart=//p' "$work/units/varnelok-record@$instance.service")
read -r -a words <<< "${command//%f/$(systemd-escape --unescape --path "$instance")}"
XDG_STATE_HOME=$work/state "${words[@]}" || fail "the service's command failed: ${words[*]}"
listing=$(XDG_STATE_HOME=$work/state "$exe" --history "$work/My Files")
[[ $listing =~ ^[0-9-]+\ [0-9:]+\ 5000\ -$ ]] || fail "the service recorded no scan of the folder: '$listing'"
[ "$failures" -eq 0 ] && echo "systemd units checked"
exit "$failures"
