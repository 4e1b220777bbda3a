#!/usr/bin/env bash
# Times a copy run of ours (bench_copy_run.exe, the real Win32 platform, run
# log on) under Wine against Wine's own xcopy over the same corpus in the same
# prefix, with native cp as the floor. Prints per-file time for many small
# files, throughput for one big file, and the ratios. Not a test: it prints,
# it does not judge.
#   usage: scripts/bench.sh [build-dir]   (default build/mingw64, bench_copy_run and
#   bench_destination_names built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build/mingw64}" && pwd)
exe="$build/bench/bench_copy_run.exe"
[ -f "$exe" ] || { echo "bench: $exe is missing; build the target bench_copy_run" >&2; exit 1; }
. "$root/scripts/wine-env.sh"
export WINE_LOADER

dirs=${PELVAR_BENCH_DIRS:-5}
per_dir=${PELVAR_BENCH_FILES_PER_DIR:-1000}
big_mib=${PELVAR_BENCH_BIG_MIB:-256}
reps=${PELVAR_BENCH_REPS:-3}
small_files=$((dirs * per_dir))

work="$build/bench-work"
corpus="$work/corpus"
out="$work/out"
mkdir -p "$work"

# The corpus is made once and kept: 4 KiB files of random bytes in a few
# directories, and one big file. A run copies flat, so every name is unique.
stamp="$corpus/.made-v2-$dirs-$per_dir-$big_mib"
if [ ! -f "$stamp" ]; then
  echo "bench: making the corpus ($small_files files of 4 KiB, one of $big_mib MiB)"
  rm -rf "$corpus"
  mkdir -p "$corpus/big"
  for d in $(seq 1 "$dirs"); do
    mkdir -p "$corpus/small/d$d"
    head -c $((per_dir * 4096)) /dev/urandom >"$corpus/small/blob"
    (cd "$corpus/small/d$d" && split -b 4096 -a 5 --additional-suffix=.dat ../blob "d${d}f")
    rm "$corpus/small/blob"
  done
  head -c $((big_mib * 1024 * 1024)) /dev/urandom >"$corpus/big/big.bin"
  touch "$stamp"
fi

# A prefix of the bench's own, made once.
export WINEPREFIX="$work/wineprefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "bench: making the Wine prefix"
  wine_prefix_create "$WINEPREFIX"
fi
export DISPLAY=
"$WINESERVER_BIN" -p 2>/dev/null || true  # one may be running for this prefix already
trap 'wine_server_stop; rm -rf "$out"' EXIT
"$WINE_LOADER" wineboot </dev/null >/dev/null 2>&1 || true

win() { printf 'Z:%s' "${1//\//\\}"; }
now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }

# best NAME CMD...: the shortest wall time of $reps runs, each into a fresh,
# empty destination "$out/NAME"; the command's output goes to "$out/NAME.log".
best() {
  local name=$1 t0 t1 elapsed min=""
  shift
  for _ in $(seq 1 "$reps"); do
    rm -rf "$out/$name"
    mkdir -p "$out/$name"
    sync
    t0=$(now)
    if ! "$@" >"$out/$name.log" 2>&1 </dev/null; then
      echo "bench: $name failed:" >&2
      cat "$out/$name.log" >&2
      exit 1
    fi
    t1=$(now)
    elapsed=$(calc "$t1 - $t0")
    if [ -z "$min" ] || [ "$(calc "$elapsed < $min")" = 1 ]; then min=$elapsed; fi
  done
  echo "$min"
}

count_files() { find "$1" -type f | wc -l; }

mkdir -p "$out"
cat "$corpus"/small/*/* "$corpus/big/big.bin" >/dev/null  # the same warm page cache for all

entries=()
for d in $(seq 1 "$dirs"); do entries+=("$(win "$corpus/small/d$d")\\*.*"); done

echo "bench: $small_files small files, $reps runs each, best taken"
wine_start=$(best wine_start "$WINE_LOADER" cmd /c rem)
ours_small=$(best ours_small "$WINE_LOADER" "$exe" "$(win "$out/ours_small")\\" "${entries[@]}")
[ "$(count_files "$out/ours_small")" -eq "$small_files" ] || { echo "bench: ours copied too few files" >&2; exit 1; }
ours_small_run=$(sed -n 's/^run seconds: //p' "$out/ours_small.log" | tr -d '\r')
# The same job for xcopy: every directory's files flat into the one destination,
# one xcopy per directory. (A destination holding many files is what costs: Wine
# scans the directory for every new name, since names are case-insensitive.)
xcopy_small=$(best xcopy_small bash -c 'dest=$1; shift; for e in "$@"; do "$WINE_LOADER" xcopy /Y /Q "$e" "$dest" || exit 1; done' \
  xcopy "$(win "$out/xcopy_small")\\" "${entries[@]}")
[ "$(count_files "$out/xcopy_small")" -eq "$small_files" ] || { echo "bench: xcopy copied too few files" >&2; exit 1; }
# Not the same job, for comparison: xcopy /S keeps the directories apart.
xcopy_tree=$(best xcopy_tree "$WINE_LOADER" xcopy /Y /Q /S "$(win "$corpus/small")\\*.*" "$(win "$out/xcopy_tree")\\")
cp_small=$(best cp_small bash -c 'cp "$@"' cp "$corpus"/small/d*/* "$out/cp_small/")

echo "bench: one file of $big_mib MiB"
ours_big=$(best ours_big "$WINE_LOADER" "$exe" "$(win "$out/ours_big")\\" "$(win "$corpus/big/big.bin")")
cmp -s "$corpus/big/big.bin" "$out/ours_big/big.bin" || { echo "bench: ours' big copy differs" >&2; exit 1; }
ours_big_run=$(sed -n 's/^run seconds: //p' "$out/ours_big.log" | tr -d '\r')
xcopy_big=$(best xcopy_big "$WINE_LOADER" xcopy /Y /Q "$(win "$corpus/big/big.bin")" "$(win "$out/xcopy_big")\\")
cmp -s "$corpus/big/big.bin" "$out/xcopy_big/big.bin" || { echo "bench: xcopy's big copy differs" >&2; exit 1; }
cp_big=$(best cp_big cp "$corpus/big/big.bin" "$out/cp_big/")

per_file() { calc "$1 * 1000 / $small_files"; }
mibps() { calc "$big_mib / $1"; }
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

echo
echo "Wine process start (cmd /c rem): $(printf '%.3f' "$wine_start") s, included in the Wine figures below"
printf '%-28s %12s %12s %12s\n' "" ours xcopy cp
printf '%-28s %12.4f %12.4f %12.4f\n' "small files: ms per file" "$(per_file "$ours_small")" "$(per_file "$xcopy_small")" "$(per_file "$cp_small")"
printf '%-28s %12.1f %12.1f %12.1f\n' "big file: MiB/s" "$(mibps "$ours_big")" "$(mibps "$xcopy_big")" "$(mibps "$cp_big")"
echo "ours, the run alone (no process start): small $(printf '%.4f' "$(per_file "$ours_small_run")") ms per file, big $(printf '%.1f' "$(mibps "$ours_big_run")") MiB/s"
echo "xcopy /S into subdirectories (not the same job): $(printf '%.4f' "$(per_file "$xcopy_tree")") ms per file"
echo "ratios of wall time (below 1.00: ours is faster):"
echo "  small files: ours/xcopy $(ratio "$ours_small" "$xcopy_small")   ours/cp $(ratio "$ours_small" "$cp_small")" \
  "  (without the process starts, 1 for ours, $dirs for xcopy: $(ratio "$(calc "$ours_small - $wine_start")" "$(calc "$xcopy_small - $dirs * $wine_start")"))"
echo "  big file:    ours/xcopy $(ratio "$ours_big" "$xcopy_big")   ours/cp $(ratio "$ours_big" "$cp_big")"

# Naming the rows in the flat destination (the same-name check), alone, over
# a table of 40,000 files: its share of a run of that size.
names_exe="$build/bench/bench_destination_names.exe"
if [ -f "$names_exe" ]; then
  echo "naming every row's destination over 40,000 rows (at the small-file rate above, ours copies" \
    "40,000 files in about $(printf '%.0f' "$(calc "$(per_file "$ours_small") * 40")") s):"
  "$WINE_LOADER" "$names_exe" 40000 </dev/null 2>/dev/null | tr -d '\r' | sed 's/^/  /'
fi
