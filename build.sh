#!/usr/bin/env bash
# Installs what Varnelok needs on Debian 12 and builds it in Release.
#   ./build.sh          install and build; the program is build/varnelok
#   ./build.sh test     the same, then every test, a short run of the fuzzer, and the build
#                       and the tests again with clang (in build-clang)
#   ./build.sh package  install and build, then make the Debian package build/varnelok_*.deb
# CMAKE_BUILD_PARALLEL_LEVEL=N limits the build, and the tests, to N jobs at once.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libqt6svg6
          libicu-dev libglib2.0-dev zlib1g-dev fonts-dejavu-core hicolor-icon-theme
          libxxhash-dev libncurses-dev qt6-l10n-tools)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev dbus-daemon ncdu gdu libfuse3-dev fuse3)
  packages+=(groff-base appstream desktop-file-utils bash-completion dpkg-dev file lintian systemd)
  packages+=(openssh-client openssh-server tmux)
  packages+=(weston qt6-wayland imagemagick python3)
  packages+=(at-spi2-core python3-pyatspi xvfb xdotool)
  # File systems made on loop devices for what deleting folders would free.
  packages+=(btrfs-progs btrfs-compsize xfsprogs e2fsprogs strace)
fi
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file)
fi
tools/install-packages.sh "${packages[@]}"

# Tests are built with warnings as errors; a plain build only shows them.
werror=OFF
if [ "${1:-}" = test ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNELOK_WERROR=$werror
cmake --build build
if [ "${1:-}" = package ]; then
  (cd build && cpack -G DEB)
fi

if [ "${1:-}" = test ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVARNELOK_FUZZ=ON
  cmake --build build-fuzz --target settings_text_fuzz snapshot_reader_fuzz
  mkdir -p build-fuzz/corpus
  printf '2' > build-fuzz/corpus/plain
  printf '0x3' > build-fuzz/corpus/hex
  printf ' -2147483648' > build-fuzz/corpus/low
  if ! build-fuzz/tests/fuzz/settings_text_fuzz -max_total_time=20 -max_len=64 build-fuzz/corpus 2> build-fuzz/fuzz.log; then
    tail -40 build-fuzz/fuzz.log
    exit 1
  fi
  echo "fuzzing the settings text: $(grep -o 'Done [0-9]* runs' build-fuzz/fuzz.log), no failure"
  # Saved scans: the first byte of an input is the size of the pieces it is read in.
  mkdir -p build-fuzz/snapshot-corpus
  printf '\0[1,2,{"progname":"ncdu","progver":"1.18","timestamp":1},\n[{"name":"/r","asize":4096,"dev":5},{"name":"f","asize":10,"dsize":4096,"ino":3,"hlnkc":true,"nlink":2},[{"name":"d","read_error":true}],{"name":"p","excluded":"otherfs"},{"name":"s","notreg":true,"mode":41471}]]' > build-fuzz/snapshot-corpus/ncdu
  printf '\5[1,2,{"progname":"gdu"},[{"name":"/g","asize":30},{"name":"a\\u00e9\\ud83d\\ude00","asize":10},[{"name":"s","asize":20},{"name":"x","asize":20}]]]' > build-fuzz/snapshot-corpus/gdu
  printf '\1[1,2,{"progname":"varnelok","free_bytes":1,"x":[{"y":null}]},[{"name":"/v","mtime":-1},[{"name":"k","excluded":"kernfs"}],{"name":"q\\"\\\\\\u0001\377","asize":1e3}]]' > build-fuzz/snapshot-corpus/ours
  if ! build-fuzz/tests/fuzz/snapshot_reader_fuzz -max_total_time=20 -max_len=4096 build-fuzz/snapshot-corpus 2> build-fuzz/snapshot-fuzz.log; then
    tail -40 build-fuzz/snapshot-fuzz.log
    exit 1
  fi
  echo "fuzzing the saved-scan reader: $(grep -o 'Done [0-9]* runs' build-fuzz/snapshot-fuzz.log), no failure"
  (cd build && ctest --output-on-failure --timeout 300 -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}")
fi

# The same sources through clang, its warnings errors too, and the suite again on that build.
if [ "${1:-}" = test ]; then
  cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNELOK_WERROR=ON -DCMAKE_CXX_COMPILER=clang++
  cmake --build build-clang
  (cd build-clang && ctest --output-on-failure --timeout 300 -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}")
fi

# ThreadSanitizer: the core and platform tests built with clang in build-tsan; any report
# fails the run (the sanitizer's exit status), also when every test passed. Then the core's
# tests with UndefinedBehaviorSanitizer in build-ubsan.
if [ "${1:-}" = test ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
  cmake --build build-tsan --target core_tests platform_tests
  for tests in core_tests platform_tests; do
    if ! TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/$tests > build-tsan/$tests.log 2>&1; then
      grep -A40 -m1 'WARNING: ThreadSanitizer' build-tsan/$tests.log || tail -40 build-tsan/$tests.log
      exit 1
    fi
  done
  echo "ThreadSanitizer: $(grep -ho '^\[==========\] [0-9]* tests' build-tsan/core_tests.log build-tsan/platform_tests.log | awk '{s += $2} END {print s}') tests of the core and platform, no report"
  # Undefined behaviour in the core: its tests stop at the first.
  cmake -S . -B build-ubsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_CXX_FLAGS=-fsanitize=undefined -fno-sanitize-recover=all" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=undefined \
    -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=undefined
  cmake --build build-ubsan --target core_tests
  if ! build-ubsan/tests/core_tests > build-ubsan/core_tests.log 2>&1; then
    grep -B5 -A10 -m1 'runtime error' build-ubsan/core_tests.log || tail -40 build-ubsan/core_tests.log
    exit 1
  fi
  echo "UndefinedBehaviorSanitizer: the core's tests, no report"
fi
