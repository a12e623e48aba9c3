#!/usr/bin/env bash
# `cpack -G DEB` makes a package with its libraries' packages as dependencies; unpacked
# into a scratch root it holds exactly the program's files, and the program found there
# opens its window through the window module found there.
set -u
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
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
./usr/lib/varnelok/varnelok-window.so
./usr/share/applications/io.github.varnelok.Varnelok.desktop
./usr/share/bash-completion/completions/varnelok
./usr/share/icons/hicolor/scalable/apps/io.github.varnelok.Varnelok.svg
./usr/share/man/man1/varnelok.1.gz
./usr/share/metainfo/io.github.varnelok.Varnelok.metainfo.xml"
[ "$files" = "$expected" ] || fail "the package holds other files:
$(diff <(echo "$expected") <(echo "$files"))"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libicu libqt6core6 libqt6widgets6 libqt6svg6; do
  grep -qE "(^|, )$package" <<< "$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = varnelok ] || fail "the package is not named varnelok"
exe=$work/root/usr/bin/varnelok
[ "$("$exe" --version)" = "varnelok $(dpkg-deb -f "$deb" Version)" ] || fail "package version and program version differ"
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
[ "$failures" -eq 0 ] && echo "package checked: $(basename "$deb"), Depends: $depends"
exit "$failures"
