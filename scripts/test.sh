#!/usr/bin/env bash
# Sets up, builds and runs every test: the native engine tests (with
# sanitizers), the Windows x86_64 build's tests under Wine and Xvfb, the
# 32-bit release build, which must compile and link, the manifest and header
# flags read back from each built .exe, and the packages
# (scripts/package.sh) with the installer's tests under Wine.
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
build/native/tests/exe_image_check --width=64 build/mingw64/app/PelvarBackup.exe

echo "== Windows i686 release build (all of it compiles and links; not run here), installer and zip"
cmake -S . -B build/release32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release32 -j"$jobs"
build/native/tests/exe_image_check --width=32 build/release32/app/PelvarBackup.exe
PELVAR_JOBS=$jobs bash scripts/package.sh 32

echo "== Windows x86_64 release build, installer and zip; the installer tested under Wine"
PELVAR_JOBS=$jobs bash scripts/package.sh 64
build/native/tests/exe_image_check --width=64 build/release64/app/PelvarBackup.exe
cmake --build build/release64 -j"$jobs" --target installer_tests
bash scripts/wine-ctest.sh build/release64 -R installer_tests
echo "all builds and tests passed"
