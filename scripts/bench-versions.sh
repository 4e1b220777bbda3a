#!/usr/bin/env bash
# Times what keeping replaced copies costs, under Wine with the real Win32
# platform: a run that replaces every copy of 5,000 files with the copies
# kept (30 days) against the same run keeping none (0 days), run in turn,
# the medians of the runs' own times compared; then the pruning of run
# folders of 40,000 files each, all older than the days kept, with the
# longest wait of the window. Not a test: it prints, it does not judge.
#   usage: scripts/bench-versions.sh [build-dir]   (a tree with bench_copy_run
#   and bench_version_pruning built; without one, build/bench64 is made)
#   PELVAR_BENCH_REPS (5), PELVAR_BENCH_RUN_FOLDERS (30), PELVAR_BENCH_FOLDER_FILES (40000),
#   PELVAR_BENCH_NAMES: short (8.3 names, the default: Wine's costliest look
#   for a new name) or long ("Quarterly report d1faaaaa.dat"); PELVAR_BENCH_PRUNE=0 skips the pruning;
#   PELVAR_BENCH_SAME=1: the destination holds the same copy of every file
#   (length and time), the everyday run, which keeps nothing
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${1:-}" ]; then
  cmake -S "$root" -B "$root/build/bench64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/bench64" -j4 --target bench_copy_run bench_version_pruning >/dev/null
fi
build=$(cd "${1:-$root/build/bench64}" && pwd)
exe="$build/bench/bench_copy_run.exe"
prune="$build/bench/bench_version_pruning.exe"
for f in "$exe" "$prune"; do [ -f "$f" ] || { echo "bench: $f is missing" >&2; exit 1; }; done
. "$root/scripts/wine-env.sh"

reps=${PELVAR_BENCH_REPS:-5}
run_folders=${PELVAR_BENCH_RUN_FOLDERS:-30}
folder_files=${PELVAR_BENCH_FOLDER_FILES:-40000}
dirs=5 per_dir=1000
work="$build/bench-work"
names=${PELVAR_BENCH_NAMES:-short}
same=${PELVAR_BENCH_SAME:-0}
corpus="$work/versions-corpus-$names"
out="$work/versions-out"
mkdir -p "$work"
if [ ! -f "$corpus/.made" ]; then
  rm -rf "$corpus"
  for d in $(seq 1 "$dirs"); do
    mkdir -p "$corpus/d$d"
    head -c $((per_dir * 4096)) /dev/urandom >"$corpus/blob"
    (cd "$corpus/d$d" && split -b 4096 -a 5 --additional-suffix=.dat ../blob "d${d}f")
    rm "$corpus/blob"
    if [ "$names" = long ]; then
      (cd "$corpus/d$d" && for f in *.dat; do mv "$f" "Quarterly report $f"; done)
    fi
  done
  touch "$corpus/.made"
fi

export WINEPREFIX="$work/wineprefix"
[ -f "$WINEPREFIX/system.reg" ] || wine_prefix_create "$WINEPREFIX"
export DISPLAY=
"$WINESERVER_BIN" -p 2>/dev/null || true
trap 'wine_server_stop; rm -rf "$out"' EXIT
"$WINE_LOADER" wineboot </dev/null >/dev/null 2>&1 || true

win() { printf 'Z:%s' "${1//\//\\}"; }
entries=()
for d in $(seq 1 "$dirs"); do entries+=("$(win "$corpus/d$d")\\*.*"); done
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run over a destination holding an older copy of every file; prints the run's own seconds.
replace_run() {
  local days=$1 dest="$out/dest" log="$out/run.log"
  rm -rf "$dest"
  mkdir -p "$dest"
  if [ "$same" = 1 ]; then
    cp -p "$corpus"/d*/*.dat "$dest/"
  else
    for f in "$corpus"/d*/*.dat; do printf 'an older copy\n' >"$dest/${f##*/}"; done
  fi
  sync
  PELVAR_BENCH_KEEP_DAYS=$days "$WINE_LOADER" "$exe" "$(win "$dest")\\" "${entries[@]}" >"$log" 2>&1 </dev/null ||
    { echo "bench: the run keeping $days days failed:" >&2; cat "$log" >&2; exit 1; }
  local kept
  kept=$({ find "$dest/Versions Vuvuver" -type f 2>/dev/null || true; } | wc -l)
  if [ "$days" -gt 0 ] && [ "$same" = 1 ] && [ "$kept" -ne 0 ]; then echo "bench: $kept versions of the same copies" >&2; exit 1; fi
  if [ "$days" -gt 0 ] && [ "$same" != 1 ] && [ "$kept" -ne $((dirs * per_dir)) ]; then echo "bench: $kept versions kept" >&2; exit 1; fi
  if [ "$days" -eq 0 ] && [ "$kept" -ne 0 ]; then echo "bench: versions kept at 0 days" >&2; exit 1; fi
  sed -n 's/^run seconds: //p' "$log" | tr -d '\r'
}

mkdir -p "$out"
what="replacing every copy"
[ "$same" = 1 ] && what="over the same copy"
echo "bench: a run $what of $((dirs * per_dir)) files ($names names), keeping them (30 days) and not (0 days), $reps runs each in turn"
: >"$out/with" && : >"$out/without"
for i in $(seq 1 "$reps"); do
  if [ $((i % 2)) -eq 1 ]; then
    replace_run 30 >>"$out/with"; replace_run 0 >>"$out/without"
  else
    replace_run 0 >>"$out/without"; replace_run 30 >>"$out/with"
  fi
done
with=$(median <"$out/with") without=$(median <"$out/without")
echo "  runs keeping them: $(tr '\n' ' ' <"$out/with")s; keeping none: $(tr '\n' ' ' <"$out/without")s"
awk -v w="$with" -v n="$without" -v f=$((dirs * per_dir)) 'BEGIN {
  printf "  median: %.3f s (%.3f ms per file) against %.3f s (%.3f ms per file): %+.1f %%\n",
         w, w * 1000 / f, n, n * 1000 / f, (w / n - 1) * 100 }'

[ "${PELVAR_BENCH_PRUNE:-1}" = 1 ] || exit 0
echo "bench: pruning $run_folders run folders of $folder_files files each, all older than the days kept"
dest="$out/prune"
rm -rf "$dest"
for i in $(seq 1 "$run_folders"); do
  folder="$dest/Versions Vuvuver/2001-01-$(printf '%02d' "$i") 10.00"
  mkdir -p "$folder"
  (cd "$folder" && seq -w 1 "$folder_files" | sed 's/^/f/; s/$/.txt/' | xargs touch)
done
printf 'a current copy\n' >"$dest/f1.txt"
sync
"$WINE_LOADER" "$prune" "$(win "$dest")\\" 30 </dev/null 2>/dev/null | tr -d '\r' | sed 's/^/  /'
left=$({ find "$dest/Versions Vuvuver" -type f 2>/dev/null || true; } | wc -l)
[ "$left" -eq 0 ] || echo "bench: $left versions left" >&2
[ -f "$dest/f1.txt" ] || echo "bench: the current copy went" >&2
