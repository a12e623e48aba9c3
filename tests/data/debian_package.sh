#!/usr/bin/env bash
# `cpack -G DEB` makes a package with its libraries' packages as dependencies; unpacked
# into a scratch root it holds exactly the program's files, and the program found there
# opens its window through the window module found there.
set -u
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made ${debs[*]}"; exit 1; }
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root" || exit 1

files=$(cd "$work/root" && find . ! -type d | sort)
expected="./usr/bin/varnelok
./usr/lib/systemd/user/varnelok-record@.service
./usr/lib/systemd/user/varnelok-record@.timer
./usr/lib/varnelok/modules/varnelok-tui.so
./usr/lib/varnelok/modules/varnelok-window.so
./usr/share/applications/io.github.varnelok.Varnelok.desktop
./usr/share/bash-completion/completions/varnelok
./usr/share/doc/varnelok/changelog.Debian.gz
./usr/share/doc/varnelok/copyright
./usr/share/icons/hicolor/scalable/apps/io.github.varnelok.Varnelok.svg
./usr/share/lintian/overrides/varnelok
./usr/share/man/man1/varnelok.1.gz
./usr/share/metainfo/io.github.varnelok.Varnelok.metainfo.xml
./usr/share/varnelok/reclaimable.rules
./usr/share/varnelok/translations/varnelok_de.qm
./usr/share/varnelok/translations/varnelok_es.qm
./usr/share/varnelok/translations/varnelok_fr.qm"
[ "$files" = "$expected" ] || fail "the package holds other files:
$(diff <(echo "$expected") <(echo "$files"))"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libicu libqt6core6 libqt6widgets6 libqt6svg6 libncursesw6; do
  grep -qE "(^|, )$package" <<< "$depends" || fail "Depends lacks $package: $depends"
done
grep -qE "(^|, )qt6-wayland" <<< "$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks qt6-wayland, which the window needs on a Wayland desktop"
[ "$(dpkg-deb -f "$deb" Package)" = varnelok ] || fail "the package is not named varnelok"
exe=$work/root/usr/bin/varnelok
version=$(dpkg-deb -f "$deb" Version)
[ "$("$exe" --version)" = "varnelok ${version%-*}" ] || fail "package version $version and program version differ"
zcat "$work/root/usr/share/doc/varnelok/changelog.Debian.gz" | head -1 | grep -qF "varnelok ($version) " ||
  fail "the changelog's last entry is not of version $version"
# The copyright file holds the terms of LICENSE, from "Permission" on.
terms=$(sed -n '/^Permission/,$p' "$(dirname "$0")/../../LICENSE")
[ "$(sed -n '/^License: Expat$/,$p' "$work/root/usr/share/doc/varnelok/copyright" | sed -e 1d -e 's/^ //' -e 's/^\.$//')" = "$terms" ] ||
  fail "the copyright file does not hold the terms of LICENSE"
# Every error and warning of lintian is a finding; the tags the package overrides are
# listed with their reasons in data/varnelok.lintian-overrides.
findings=$(lintian --fail-on none "$deb" 2>&1 | grep -E '^[EW]: ')
[ -z "$findings" ] || fail "lintian reports:
$findings"
gzip -t "$work/root/usr/share/man/man1/varnelok.1.gz" || fail "the manual page is not gzip"
if command -v appstreamcli > /dev/null; then
  report=$(appstreamcli validate-tree --no-net "$work/root" 2>&1) || fail "appstreamcli validate-tree: $report"
fi

mkdir "$work/tree"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$exe" "$work/tree" 2> "$work/err" &
pid=$!
sleep 3
if kill -0 "$pid" 2> /dev/null; then
  kill "$pid"
  wait "$pid" 2> /dev/null
else
  wait "$pid"
  fail "the packaged window did not start (status $?): $(cat "$work/err")"
fi
# The packaged terminal interface loads from its module: without a terminal it says so.
"$exe" --tui "$work/tree" < /dev/null > /dev/null 2> "$work/err"
grep -q "needs a terminal" "$work/err" || fail "the packaged terminal interface did not load: $(cat "$work/err")"
[ "$failures" -eq 0 ] && echo "package checked: $(basename "$deb"), Depends: $depends"
exit "$failures"
