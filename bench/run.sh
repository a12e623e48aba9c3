#!/usr/bin/env bash
# The benchmark, from nothing: installs the tools, builds varnelok, builds the tree of
# about a million entries from Debian's kernel source package, and times the commands.
#   bench/run.sh [--runs N] [--cpus LIST]
# The tree is kept in $VARNELOK_BENCH_TREE (default /var/tmp/varnelok-bench-tree) for
# later runs; it takes about a minute to build and almost no disk (sparse files).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${VARNELOK_BENCH_TREE:-/var/tmp/varnelok-bench-tree}

packages=(linux-source-6.1 gdu ncdu python3 util-linux time)
tools/install-packages.sh "${packages[@]}"
[ -x build/varnelok ] || ./build.sh
cmake --build build --target varnelok varnelok_uibench

python3 bench/make_tree.py /usr/src/linux-source-6.1.tar.xz "$tree" 12
python3 bench/run.py build/varnelok "$tree" "$@"
echo
build/bench/varnelok_uibench "$tree"
echo
cmake --build build --target varnelok_storebench
build/bench/varnelok_storebench "$tree"
echo
cmake --build build --target varnelok_columnsbench
build/bench/varnelok_columnsbench "$tree"
echo
cmake --build build --target varnelok_findbench
build/bench/varnelok_findbench "$tree"
echo
cmake --build build --target varnelok_treemapbench
build/bench/varnelok_treemapbench "$tree"
echo
cmake --build build --target varnelok_statsbench
build/bench/varnelok_statsbench "$tree"
echo
python3 bench/snapshot.py build/varnelok "$tree"
echo
python3 bench/limits.py build/varnelok "$tree"
echo
python3 bench/history.py build/varnelok "$tree"
cmake --build build --target varnelok_historybench
build/bench/varnelok_historybench "$tree"
cmake --build build --target varnelok_historyuibench
QT_QPA_PLATFORM=offscreen build/bench/varnelok_historyuibench
