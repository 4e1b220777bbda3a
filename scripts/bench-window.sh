#!/usr/bin/env bash
# Times a copy run through the real window against the engine alone, in one
# process and in turn (bench_window_run.exe), over 5,000 files of 4 KiB in
# five folders, under Wine and Xvfb; prints the best of each and the ratio.
# Not a test: it prints, it does not judge.
#   usage: scripts/bench-window.sh [build-dir]   (a tree with bench_window_run
#   built; without one, the optimised build users get is made in build/bench64)
#   PELVAR_BENCH_REPS: runs of each (3).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${1:-}" ]; then
  cmake -S "$root" -B "$root/build/bench64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/bench64" -j4 --target bench_window_run >/dev/null
fi
build=$(cd "${1:-$root/build/bench64}" && pwd)
exe="$build/bench/bench_window_run.exe"
[ -f "$exe" ] || { echo "bench-window: $exe is missing; build the target bench_window_run" >&2; exit 1; }
. "$root/scripts/wine-env.sh"

dirs=5
per_dir=1000
work="$build/bench-window"
corpus="$work/corpus"
mkdir -p "$work"
stamp="$corpus/.made-$dirs-$per_dir"
if [ ! -f "$stamp" ]; then
  echo "bench-window: making the corpus ($((dirs * per_dir)) files of 4 KiB)"
  rm -rf "$corpus"
  for d in $(seq 1 "$dirs"); do
    mkdir -p "$corpus/d$d"
    head -c $((per_dir * 4096)) /dev/urandom >"$corpus/blob"
    (cd "$corpus/d$d" && split -b 4096 -a 5 --additional-suffix=.dat ../blob "d${d}f")
    rm "$corpus/blob"
  done
  touch "$stamp"
fi

export WINEPREFIX="$work/wineprefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "bench-window: making the Wine prefix"
  wine_prefix_create "$WINEPREFIX"
fi

win() { printf 'Z:%s' "${1//\//\\}"; }
entries=()
for d in $(seq 1 "$dirs"); do entries+=("$(win "$corpus/d$d")\\*.*"); done
out="$work/out"
rm -rf "$out"
mkdir -p "$out"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" -p </dev/null >/dev/null 2>&1
  "$2" wineboot </dev/null >/dev/null 2>&1
  shift 2
  "$@"
  status=$?
  "'"$WINESERVER_BIN"'" -k >/dev/null 2>&1 || true
  exit $status' \
  bench-window "$WINESERVER_BIN" "$WINE_LOADER" "$WINE_LOADER" "$exe" "$(win "$out")" "${entries[@]}"
rm -rf "$out"
