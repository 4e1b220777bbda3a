#!/usr/bin/env bash
# Times a copy run of ours (bench_copy_run.exe, the real Win32 platform, run
# log on) under Wine against Wine's own xcopy over the same corpus in the same
# prefix, with native cp as the floor. Two workloads of many small files: an
# empty destination (the first run) and one already holding every file (every
# later run, overwriting); and one big file. Prints per-file times, the
# big file's throughput and the ratios; then the cost of naming 40,000 rows
# in the flat destination; then 40,000 files of one folder restored from the
# backup folder their first run made, against that run, and the restore
# window's list of them (the index read and surveyed) with its memory per
# line. Not a test: it prints, it does not judge.
#   usage: scripts/bench.sh [build-dir]   (a tree with bench_copy_run and
#   bench_destination_names built; without one, the optimised build users
#   get is made in build/bench64 and used)
#   PELVAR_BENCH_OTHER=path/to/bench_copy_run.exe: another build of ours (an
#   older commit, say), timed in turn with this one run for run, so that both
#   see the same machine; printed as "other". Each run's wall time, its run
#   seconds and the load are printed as it goes, with the medians of both.
#   Its bench_restore.exe beside it, when there is one, restores in turn too.
#   PELVAR_BENCH_PARTS: only these parts, for timing against the other build
#   (xcopy, cp and the summary left out): any of empty, same (the
#   destination holding the same copy of every file, length and time: the
#   everyday run over unchanged copies), full, big, folder, restore.
#   PELVAR_BENCH_RESTORE_AGAIN=1: each build's first backup made once and
#   restored from $reps times (a first backup of 40,000 files in one folder
#   takes minutes under Wine).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${1:-}" ]; then
  cmake -S "$root" -B "$root/build/bench64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/bench64" -j"$(nproc)" --target bench_copy_run bench_destination_names bench_restore bench_check >/dev/null
fi
build=$(cd "${1:-$root/build/bench64}" && pwd)
exe="$build/bench/bench_copy_run.exe"
[ -f "$exe" ] || { echo "bench: $exe is missing; build the target bench_copy_run" >&2; exit 1; }
other=${PELVAR_BENCH_OTHER:-}
[ -z "$other" ] || [ -f "$other" ] || { echo "bench: $other is missing" >&2; exit 1; }
. "$root/scripts/wine-env.sh"
export WINE_LOADER

dirs=${PELVAR_BENCH_DIRS:-5}
per_dir=${PELVAR_BENCH_FILES_PER_DIR:-1000}
big_mib=${PELVAR_BENCH_BIG_MIB:-256}
one_folder=${PELVAR_BENCH_ONE_FOLDER:-40000}  # files of a few bytes in one folder
reps=${PELVAR_BENCH_REPS:-3}
small_files=$((dirs * per_dir))
parts=${PELVAR_BENCH_PARTS:-}
has() { [ -z "$parts" ] || [[ " $parts " == *" $1 "* ]]; }

work="$build/bench-work"
corpus="$work/corpus"
out="$work/out"
mkdir -p "$work"

# The corpus is made once and kept: 4 KiB files of random bytes in a few
# directories, and one big file. A run copies flat, so every name is unique.
stamp="$corpus/.made-v3-$dirs-$per_dir-$big_mib-$one_folder"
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
  mkdir -p "$corpus/one"
  (cd "$corpus/one" && for i in $(seq -w 1 "$one_folder"); do echo "file $i" >"f$i.txt"; done)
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
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

# prepare WORKLOAD DIR: an empty DIR, or for "full" one holding an older copy
# of every small file under the name a run gives it, for "same" the same copy.
prepare() {
  rm -rf "$2"
  mkdir -p "$2"
  if [ "$1" = full ]; then
    for f in "$corpus"/small/d*/*; do printf 'an older copy\n' >"$2/${f##*/}"; done
  elif [ "$1" = same ]; then
    cp -p "$corpus"/small/d*/* "$2/"
  fi
  sync
}

# once WORKLOAD NAME CMD...: the wall time of one run into "$out/NAME"; the
# command's output goes to "$out/NAME.log".
once() {
  local workload=$1 name=$2 t0 t1
  shift 2
  prepare "$workload" "$out/$name"
  t0=$(now)
  if ! "$@" >"$out/$name.log" 2>&1 </dev/null; then
    echo "bench: $name failed:" >&2
    cat "$out/$name.log" >&2
    exit 1
  fi
  t1=$(now)
  calc "$t1 - $t0"
}

min() { if [ -z "$1" ] || [ "$(calc "$2 < $1")" = 1 ]; then echo "$2"; else echo "$1"; fi; }

# best WORKLOAD NAME CMD...: the shortest of $reps runs.
best() {
  local m="" t
  for _ in $(seq 1 "$reps"); do t=$(once "$@") || exit 1; m=$(min "$m" "$t"); done
  echo "$m"
}

load() { cut -d' ' -f1 /proc/loadavg; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# medians NAME COLUMNS...: the median of each column of "$out/NAME.reps".
medians() {
  local name=$1 c
  shift
  for c in "$@"; do awk -v c="$c" '{ print $c }' "$out/$name.reps" | median; done | tr '\n' ' '
}

# ours WORKLOAD NAME ENTRIES...: the best of $reps runs of ours, and of the
# other build in turn with it when there is one; sets ${NAME} and ${NAME}_other.
ours() {
  local workload=$1 name=$2 m="" mo="" t l line
  shift 2
  : >"$out/$name.reps"
  for i in $(seq 1 "$reps"); do
    l=$(load)
    t=$(once "$workload" "$name" "$WINE_LOADER" "$exe" "$(win "$out/$name")\\" "$@") || exit 1
    m=$(min "$m" "$t")
    line="$t $(run_seconds "$name")"
    if [ -n "$other" ]; then
      t=$(once "$workload" "${name}_other" "$WINE_LOADER" "$other" "$(win "$out/${name}_other")\\" "$@") || exit 1
      mo=$(min "$mo" "$t")
      line+=" $t $(run_seconds "${name}_other")"
    fi
    line+=" $l $(load)"
    echo "$line" >>"$out/$name.reps"
    awk -v name="$name" -v i="$i" '{ printf "  %s %d: ours %.3f s (run %.3f s)", name, i, $1, $2
      if (NF == 6) printf ", other %.3f s (run %.3f s)", $3, $4
      printf ", load %s to %s\n", $(NF - 1), $NF }' <<<"$line"
  done
  if [ -n "$other" ]; then
    printf '  %s medians: ours %.3f s (run %.3f s), other %.3f s (run %.3f s)' "$name" $(medians "$name" 1 2 3 4)
    awk '{ print $1 / $3, $2 / $4 }' <<<"$(medians "$name" 1 2 3 4)" | { read -r w r; printf ': ours/other %.3f (run %.3f)\n' "$w" "$r"; }
  fi
  printf -v "$name" '%s' "$m"
  printf -v "${name}_other" '%s' "$mo"
}

# The copies in a destination; the index a run of ours keeps there is no
# copy, nor are the replaced copies it keeps.
count_files() { find "$1" -path "$1/Versions Vuvuver" -prune -o -type f ! -name 'Index Vuvuver.txt' -print | wc -l; }
# The files a run left: exactly the small files, each with the corpus's bytes,
# and no folder but the kept copies'.
check_small() {
  [ -z "$(find "$1" -mindepth 1 -type d ! -path "$1/Versions Vuvuver*")" ] || { echo "bench: $2 left a folder: $(find "$1" -mindepth 1 -type d)" >&2; exit 1; }
  [ "$(count_files "$1")" -eq "$small_files" ] || { echo "bench: $2 left $(count_files "$1") files, not $small_files" >&2; exit 1; }
  for f in "$corpus"/small/d1/*; do
    cmp -s "$f" "$1/${f##*/}" || { echo "bench: $2's copy of ${f##*/} differs" >&2; exit 1; }
  done
}
run_seconds() { sed -n 's/^run seconds: //p' "$out/$1.log" | tr -d '\r'; }

mkdir -p "$out"
cat "$corpus"/small/*/* "$corpus/big/big.bin" >/dev/null  # the same warm page cache for all

entries=()
for d in $(seq 1 "$dirs"); do entries+=("$(win "$corpus/small/d$d")\\*.*"); done
# The same job for xcopy: every directory's files flat into the one destination,
# one xcopy per directory. (A destination holding many files is what costs: Wine
# scans the directory for every new name, since names are case-insensitive.)
xcopy_flat() { local dest=$1; shift; for e in "$@"; do "$WINE_LOADER" xcopy /Y /Q "$e" "$dest" || return 1; done; }
export -f xcopy_flat

if [ -n "$parts" ]; then
  if has empty || has same || has full; then echo "bench: $small_files small files, $reps runs each"; fi
  for workload in empty same full; do
    has "$workload" || continue
    ours "$workload" "ours_$workload" "${entries[@]}"
    check_small "$out/ours_$workload" "ours ($workload)"
    [ -z "$other" ] || check_small "$out/ours_${workload}_other" "other ($workload)"
  done
  if has big; then
    echo "bench: one file of $big_mib MiB"
    ours empty ours_big "$(win "$corpus/big/big.bin")"
    cmp -s "$corpus/big/big.bin" "$out/ours_big/big.bin" || { echo "bench: ours' big copy differs" >&2; exit 1; }
  fi
else
echo "bench: $small_files small files, $reps runs each, best taken"
wine_start=$(best empty wine_start "$WINE_LOADER" cmd /c rem)
for workload in empty full; do
  ours "$workload" "ours_$workload" "${entries[@]}"
  check_small "$out/ours_$workload" "ours ($workload)"
  [ -z "$other" ] || check_small "$out/ours_${workload}_other" "other ($workload)"
  printf -v "xcopy_$workload" '%s' "$(best "$workload" "xcopy_$workload" bash -c 'xcopy_flat "$@"' xcopy "$(win "$out/xcopy_$workload")\\" "${entries[@]}")"
  check_small "$out/xcopy_$workload" "xcopy ($workload)"
done
ours_empty_run=$(run_seconds ours_empty)
ours_full_run=$(run_seconds ours_full)
# Not the same job, for comparison: xcopy /S keeps the directories apart.
xcopy_tree=$(best empty xcopy_tree "$WINE_LOADER" xcopy /Y /Q /S "$(win "$corpus/small")\\*.*" "$(win "$out/xcopy_tree")\\")
cp_empty=$(best empty cp_empty bash -c 'dest=$1; shift; cp "$@" "$dest"' cp "$out/cp_empty/" "$corpus"/small/d*/*)
cp_full=$(best full cp_full bash -c 'dest=$1; shift; cp "$@" "$dest"' cp "$out/cp_full/" "$corpus"/small/d*/*)

echo "bench: one file of $big_mib MiB"
ours empty ours_big "$(win "$corpus/big/big.bin")"
cmp -s "$corpus/big/big.bin" "$out/ours_big/big.bin" || { echo "bench: ours' big copy differs" >&2; exit 1; }
ours_big_run=$(run_seconds ours_big)
xcopy_big=$(best empty xcopy_big "$WINE_LOADER" xcopy /Y /Q "$(win "$corpus/big/big.bin")" "$(win "$out/xcopy_big")\\")
cmp -s "$corpus/big/big.bin" "$out/xcopy_big/big.bin" || { echo "bench: xcopy's big copy differs" >&2; exit 1; }
cp_big=$(best empty cp_big cp "$corpus/big/big.bin" "$out/cp_big/")

per_file() { [ -z "$1" ] && { echo "-"; return; }; awk "BEGIN { printf \"%.4f\", $1 * 1000 / $small_files }"; }
mibps() { [ -z "$1" ] && { echo "-"; return; }; awk "BEGIN { printf \"%.1f\", $big_mib / $1 }"; }

echo
echo "Wine process start (cmd /c rem): $(printf '%.3f' "$wine_start") s, included in the Wine figures below"
printf '%-40s %10s %10s %10s %10s\n' "" ours other xcopy cp
printf '%-40s %10s %10s %10s %10s\n' "empty destination: ms per file" "$(per_file "$ours_empty")" "$(per_file "$ours_empty_other")" "$(per_file "$xcopy_empty")" "$(per_file "$cp_empty")"
printf '%-40s %10s %10s %10s %10s\n' "destination holding every file: ms/file" "$(per_file "$ours_full")" "$(per_file "$ours_full_other")" "$(per_file "$xcopy_full")" "$(per_file "$cp_full")"
printf '%-40s %10s %10s %10s %10s\n' "big file: MiB/s" "$(mibps "$ours_big")" "$(mibps "$ours_big_other")" "$(mibps "$xcopy_big")" "$(mibps "$cp_big")"
echo "ours, the run alone (no process start): empty $(per_file "$ours_empty_run") ms per file, full $(per_file "$ours_full_run") ms per file, big $(mibps "$ours_big_run") MiB/s"
echo "xcopy /S into subdirectories (not the same job): $(per_file "$xcopy_tree") ms per file"
echo "ratios of wall time (below 1.00: ours is faster):"
for w in empty full; do
  o="ours_$w" x="xcopy_$w" c="cp_$w" oo="ours_${w}_other"
  line="  $w:$(printf '%*s' $((6 - ${#w})) '') ours/xcopy $(ratio "${!o}" "${!x}")   ours/cp $(ratio "${!o}" "${!c}")"
  line+="   (without the process starts, 1 for ours, $dirs for xcopy: $(ratio "$(calc "${!o} - $wine_start")" "$(calc "${!x} - $dirs * $wine_start")"))"
  [ -z "$other" ] || line+="   other/xcopy $(ratio "${!oo}" "${!x}")   ours/other $(ratio "${!o}" "${!oo}")"
  echo "$line"
done
line="  big:    ours/xcopy $(ratio "$ours_big" "$xcopy_big")   ours/cp $(ratio "$ours_big" "$cp_big")"
[ -z "$other" ] || line+="   other/xcopy $(ratio "$ours_big_other" "$xcopy_big")   ours/other $(ratio "$ours_big" "$ours_big_other")"
echo "$line"

# Naming the rows in the flat destination (the same-name check), alone, over
# a table of 40,000 files: its share of a run of that size.
names_exe="$build/bench/bench_destination_names.exe"
if [ -f "$names_exe" ]; then
  echo "naming every row's destination over 40,000 rows (at the first run's rate above, ours copies" \
    "40,000 files in about $(awk "BEGIN { printf \"%.0f\", $ours_empty * 40000 / $small_files }") s):"
  "$WINE_LOADER" "$names_exe" 40000 </dev/null 2>/dev/null | tr -d '\r' | sed 's/^/  /'
fi
fi

# One folder of many small files, over a destination that already holds an
# older copy of each: the run that moves in (no index yet, the index
# written) and then the everyday run over it (the index read, every name kept).
# Memory per row is the peak working set less the one before the run; the
# waits are the longest stretches without a chance for the window's events,
# before the first copy (the index read, the listing, the naming, the log,
# the first index write), between two copies, and after the last (the
# index written again).
if has folder; then
echo
echo "bench: $one_folder files in one folder, over older copies of them: moving in, then the everyday run"
folder_runs() {
  local label=$1 exe=$2 dest="$out/one_$1" log
  rm -rf "$dest"
  mkdir -p "$dest"
  for f in "$corpus"/one/*; do printf 'an older copy\n' >"$dest/${f##*/}"; done
  for pass in "moving in" "everyday"; do
    log="$out/one_$label.log"
    "$WINE_LOADER" "$exe" "$(win "$dest")\\" "$(win "$corpus/one")\\*.*" >"$log" 2>&1 </dev/null ||
      { echo "bench: $label ($pass) failed:" >&2; cat "$log" >&2; exit 1; }
    tr -d '\r' <"$log" | awk -v label="$label" -v pass="$pass" -v rows="$one_folder" '
      /^run seconds:/ { seconds = $3 }
      /^working set before the run:/ { before = $6; peak = $9 }
      /^longest wait before the first copy:/ { gsub(/,/, ""); w0 = $7; w1 = $12; w2 = $17 }
      END { printf "  %-6s %-10s %7.1f s  %5.0f bytes per row  waits: before the copies %6.1f ms, between two %6.1f ms, after the last %6.1f ms\n",
                   label, pass, seconds, (peak - before) / rows, w0, w1, w2 }'
  done
  [ "$(count_files "$dest")" -eq "$one_folder" ] || { echo "bench: $label left $(count_files "$dest") files" >&2; exit 1; }
  cmp -s "$corpus/one/f$(printf '%0*d' ${#one_folder} 1).txt" "$dest/f$(printf '%0*d' ${#one_folder} 1).txt" ||
    { echo "bench: $label's copy differs" >&2; exit 1; }
  rm -rf "$dest"
}
for _ in $(seq 1 "$reps"); do
  folder_runs ours "$exe"
  [ -z "$other" ] || folder_runs other "$other"
done
fi

# A restore of one folder of many small files from the backup folder its
# first run made, against that first run (into an empty destination) of the
# same files; and the list the restore window shows: the index read and every
# line's state surveyed, its time and its memory per line.
restore_exe="$build/bench/bench_restore.exe"
other_restore=""
[ -z "$other" ] || other_restore="$(dirname "$other")/bench_restore.exe"
[ -f "$other_restore" ] || other_restore=""
# restore_once LABEL COPY_EXE RESTORE_EXE: the first backup with one build's
# run (once only with PELVAR_BENCH_RESTORE_AGAIN), the catalog and the
# restore with its restore; the times go to "$out/restore_LABEL.reps".
restore_once() {
  local label=$1 copy_exe=$2 restore_exe=$3 l t0 t1 t2 t3 first backup_run restore_run wait backup="$out/restore_backup_$1"
  l=$(load)
  if [ -z "${PELVAR_BENCH_RESTORE_AGAIN:-}" ] || [ ! -f "$out/restore_backup_$label.time" ]; then
    rm -rf "$src" "$backup"
    mkdir -p "$backup"
    cp -pr "$corpus/one" "$src"
    sync
    t0=$(now)
    "$WINE_LOADER" "$copy_exe" "$(win "$backup")\\" "$(win "$src")\\*.*" >"$out/restore_backup_$label.log" 2>&1 </dev/null ||
      { echo "bench: the backup to restore from failed:" >&2; cat "$out/restore_backup_$label.log" >&2; exit 1; }
    t1=$(now)
    echo "$t0 $t1" >"$out/restore_backup_$label.time"
    "$WINE_LOADER" "$restore_exe" catalog "$(win "$backup")" >"$out/restore_catalog.log" 2>&1 </dev/null ||
      { echo "bench: the catalog failed:" >&2; cat "$out/restore_catalog.log" >&2; exit 1; }
  fi
  read -r t0 t1 <"$out/restore_backup_$label.time"
  rm -rf "$src"
  sync
  t2=$(now)
  "$WINE_LOADER" "$restore_exe" restore "$(win "$backup")" >"$out/restore_restore.log" 2>&1 </dev/null ||
    { echo "bench: the restore failed:" >&2; cat "$out/restore_restore.log" >&2; exit 1; }
  t3=$(now)
  [ "$(find "$src" -type f | wc -l)" -eq "$one_folder" ] ||
    { echo "bench: the restore left $(find "$src" -type f | wc -l) files, not $one_folder" >&2; exit 1; }
  [ -z "$(find "$src" -mindepth 1 -type d)" ] || { echo "bench: the restore left a folder" >&2; exit 1; }
  first="f$(printf '%0*d' ${#one_folder} 1).txt"
  cmp -s "$corpus/one/$first" "$src/$first" || { echo "bench: the restored $first differs" >&2; exit 1; }
  backup_run=$(run_seconds "restore_backup_$label")
  restore_run=$(run_seconds restore_restore)
  wait=$(tr -d '\r' <"$out/restore_restore.log" | sed -n 's/^longest wait for events: \([0-9.]*\) ms.*/\1/p')
  echo "$(calc "$t3 - $t2") $restore_run $wait $(calc "$t1 - $t0") $backup_run $l $(load)" >>"$out/restore_$label.reps"
  printf '  %-5s first backup %6.1f s (the run alone %6.1f s), restore %6.1f s (alone %6.1f s): restore/backup %s (alone %s), load %s to %s\n' \
    "$label" "$(calc "$t1 - $t0")" "$backup_run" "$(calc "$t3 - $t2")" "$restore_run" \
    "$(ratio "$(calc "$t3 - $t2")" "$(calc "$t1 - $t0")")" "$(ratio "$restore_run" "$backup_run")" "$l" "$(load)"
  tr -d '\r' <"$out/restore_backup_$label.log" | sed -n 's/^longest wait before the first copy: /    first backup: longest wait before the first copy: /p'
  tr -d '\r' <"$out/restore_restore.log" | sed -n 's/^longest wait for events: /    restore: longest wait for events /p'
  [ ! -f "$out/restore_catalog.log" ] || tr -d '\r' <"$out/restore_catalog.log" | sed -n -e 's/^/    catalog: /' -e '/seconds\|bytes\|wait/p'
}
if [ -f "$restore_exe" ] && has restore; then
  echo
  echo "bench: restoring $one_folder files of one folder, against the first backup run of the same files"
  src="$out/restore_src"
  : >"$out/restore_ours.reps"
  : >"$out/restore_other.reps"
  for _ in $(seq 1 "$reps"); do
    restore_once ours "$exe" "$restore_exe"
    [ -z "$other_restore" ] || restore_once other "$other" "$other_restore"
  done
  if [ -n "$other_restore" ]; then
    paste -d' ' "$out/restore_ours.reps" "$out/restore_other.reps" >"$out/restore.reps"
    printf '  restore medians: ours %.3f s (run %.3f s, longest wait %.1f ms), other %.3f s (run %.3f s, longest wait %.1f ms)' \
      $(medians restore 1 2 3 8 9 10)
    awk '{ printf ": ours/other %.3f (run %.3f)\n", $1 / $4, $2 / $5 }' <<<"$(medians restore 1 2 3 8 9 10)"
  fi
  rm -rf "$src" "$out"/restore_backup_*
fi

# The check of a backup of 40,000 small copies and one of 256 MiB against a
# plain read loop over the same files, in turns.
check_exe="$build/bench/bench_check.exe"
if [ -f "$check_exe" ]; then
  echo "check: 40,000 small copies and one of 256 MiB read back against their hashes"
  "$WINE_LOADER" "$check_exe" "$(win "$out/check_backup")" 2>&1 </dev/null | tr -d '\r' | sed 's/^/  /'
  rm -rf "$out/check_backup"
fi
