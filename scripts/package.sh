#!/usr/bin/env bash
# Builds the release PelvarBackup.exe (optimised, stripped, with its version
# resource) and packs it, with CPack, into a Windows installer and a portable
# zip per build:
#   build/release32/packages/PelvarBackup-VERSION-win32-setup.exe     the installer to ship
#   build/release32/packages/PelvarBackup-VERSION-win32-portable.zip  the portable copy
#   build/release64/packages/...-win64-...                            the same for 64-bit
# The 64-bit installer is the one the tests run under Wine (tests/installer):
# Wine here has no 32-bit loader.
#   usage: scripts/package.sh [32] [64]   (default: both)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${PELVAR_JOBS:-$(nproc)}

bash "$root/scripts/setup.sh"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(32 64)
for bits in "${targets[@]}"; do
  case $bits in
    32) toolchain=$root/cmake/mingw-i686.cmake ;;
    64) toolchain=$root/cmake/mingw-x86_64.cmake ;;
    *) echo "package: 32 or 64, not $bits" >&2; exit 2 ;;
  esac
  build=$root/build/release$bits
  echo "package: $bits-bit release build in $build"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$jobs" --target PelvarBackup
  rm -rf "$build/packages"
  if ! (cd "$build" && cpack -C Release) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "package: cpack failed in $build" >&2
    exit 1
  fi
  exe=$build/app/PelvarBackup.exe
  printf 'package: %8d bytes  %s\n' "$(stat -c %s "$exe")" "${exe#"$root"/}"
  for f in "$build"/packages/*; do
    printf 'package: %8d bytes  %s\n' "$(stat -c %s "$f")" "${f#"$root"/}"
  done
done
