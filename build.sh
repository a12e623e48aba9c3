#!/usr/bin/env bash
# Installs what Varnelok needs on Debian 12 and builds it in Release.
#   ./build.sh          install and build; the program is build/varnelok
#   ./build.sh test     the same, then every test, and a short run of the fuzzer
#   ./build.sh package  install and build, then make the Debian package build/varnelok_*.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libqt6svg6
          libicu-dev libglib2.0-dev zlib1g-dev fonts-dejavu-core hicolor-icon-theme)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev dbus-daemon)
  packages+=(groff-base appstream desktop-file-utils bash-completion dpkg-dev file)
fi
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file)
fi
tools/install-packages.sh "${packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
if [ "${1:-}" = package ]; then
  (cd build && cpack -G DEB)
fi

if [ "${1:-}" = test ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVARNELOK_FUZZ=ON
  cmake --build build-fuzz --target settings_text_fuzz
  mkdir -p build-fuzz/corpus
  printf '2' > build-fuzz/corpus/plain
  printf '0x3' > build-fuzz/corpus/hex
  printf ' -2147483648' > build-fuzz/corpus/low
  if ! build-fuzz/tests/fuzz/settings_text_fuzz -max_total_time=20 -max_len=64 build-fuzz/corpus 2> build-fuzz/fuzz.log; then
    tail -40 build-fuzz/fuzz.log
    exit 1
  fi
  echo "fuzzing the settings text: $(grep -o 'Done [0-9]* runs' build-fuzz/fuzz.log), no failure"
  (cd build && ctest --output-on-failure --timeout 300 -j "$(nproc)")
fi
