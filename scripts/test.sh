#!/usr/bin/env bash
# Sets up, builds and runs every test: the native engine tests (with
# sanitizers), the Windows x86_64 build's tests under Wine and Xvfb, and the
# 32-bit build, which must compile and link.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash scripts/setup.sh

echo "== native build and tests"
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DPELVAR_SANITIZE=ON >/dev/null
cmake --build build/native -j"$jobs"
ctest --test-dir build/native --output-on-failure

echo "== Windows x86_64 build and tests under Wine"
cmake -S . -B build/mingw64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/mingw64 -j"$jobs"
bash scripts/wine-ctest.sh build/mingw64

echo "== Windows i686 build (compile and link only)"
cmake -S . -B build/mingw32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/mingw32 -j"$jobs"
echo "all builds and tests passed"
