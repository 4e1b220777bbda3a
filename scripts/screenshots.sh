#!/usr/bin/env bash
# Screenshots of the five tabs: a first start of PelvarBackup.exe in a fresh
# Wine prefix under Xvfb (so the window stays open), each tab made current by
# tests/e2e's e2e_drive tool, saved as docs/screenshots/tab-N-NAME.png at
# 100 % and tab-N-NAME-150.png at 150 % (LogPixels 144, set in the prefix
# before the program starts). Then the restore window, opened from the tray
# menu over a job whose destination holds a small backup, as restore-window.png
# and restore-window-150.png, after a restore of two of its lines, and the
# versions of one line as versions-window.png and versions-window-150.png. Last, the
# Progress tab during a run by hand, once it tells the time left, as
# tab-3-progress-running.png and tab-3-progress-running-150.png.
# Usage: scripts/screenshots.sh [BUILD_DIR] [SCALE ...]   (default build/mingw64 100 150)
#   PELVAR_SHOTS: which of them, any of "tabs restore running" (default all three)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/mingw64}
shift || true
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(100 150)
out=$root/docs/screenshots
. "$root/scripts/wine-env.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
fi
cmake --build "$build" -j2 --target PelvarBackup e2e_drive
app=$(find "$build" -name PelvarBackup.exe -path '*app*' | head -n1)
drive=$(find "$build" -name e2e_drive.exe | head -n1)
[ -n "$app" ] && [ -n "$drive" ] || { echo "screenshots: build outputs missing" >&2; exit 1; }

mkdir -p "$out"
trap wine_server_stop EXIT
shots=" ${PELVAR_SHOTS:-tabs restore running} "
wanted() { [[ "$shots" == *" $1 "* ]]; }

# restore_sample DRIVE_C: a job whose destination C:\Backup holds copies of a
# few files and their index; some sources as they were, one changed, one gone.
restore_sample() {
  local c=$1 crlf=$'\r\n'
  mkdir -p "$c/Backup" "$c/Users/me/Documents/letters" "$c/Users/me/Pictures"
  printf '[Destiny]\r\nDir=C:\\Backup\r\n[When]\r\nAlwaysAt=???\r\nEach=???\r\nDefault=False\r\nDays=0\r\n' \
    >"$c/windows/Vuvuver.ini"
  local lines=(
    "budget.xls|C:\\Users\\me\\Documents\\budget.xls|2026-12-15 14:05"
    "notes (2).txt|C:\\Users\\me\\Documents\\letters\\notes.txt|2026-12-15 14:05"
    "notes.txt|C:\\Users\\me\\Documents\\notes.txt|2026-12-15 14:05"
    "holiday.jpg|C:\\Users\\me\\Pictures\\holiday.jpg|2026-12-14 09:12"
    "report.doc|C:\\Users\\me\\Documents\\report.doc|2026-12-15 14:06"
  )
  local index=$'\xef\xbb\xbf'"Backup name"$'\t'"Source path"$'\t'"Last copied$crlf" line name source when
  for line in "${lines[@]}"; do
    IFS='|' read -r name source when <<<"$line"
    index+="$name"$'\t'"$source"$'\t'"$when$crlf"
    printf 'copy of %s\n' "$name" >"$c/Backup/$name"
    touch -d "${when} " "$c/Backup/$name"
  done
  printf '%s' "$index" >"$c/Backup/Index Vuvuver.txt"
  # Two runs wrote over the notes: their copies as they were, kept.
  mkdir -p "$c/Backup/Versions Vuvuver/2026-12-10 14.05" "$c/Backup/Versions Vuvuver/2026-12-15 14.05"
  printf 'the notes of 3 December\n' >"$c/Backup/Versions Vuvuver/2026-12-10 14.05/notes.txt"
  printf 'the notes of 10 December\n' >"$c/Backup/Versions Vuvuver/2026-12-15 14.05/notes.txt"
  cp -p "$c/Backup/budget.xls" "$c/Users/me/Documents/budget.xls"
  cp -p "$c/Backup/notes.txt" "$c/Users/me/Documents/notes.txt"
  echo "changed since" >"$c/Users/me/Documents/report.doc"
  cp -p "$c/Backup/holiday.jpg" "$c/Users/me/Pictures/holiday.jpg"
}

for pct in "${scales[@]}"; do
  suffix=""
  [ "$pct" = 100 ] || suffix="-$pct"
  wine_prefix_create "$build/screenshot-prefix"
  # Xvfb has no window manager: unmanaged, the window gets the caption and frame
  # Wine draws itself.
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wine_prefix_dpi $((pct * 96 / 100))
  "$WINESERVER_BIN" -w

  wanted tabs && xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    loader=$1 server=$2 app=$3 drive=$4 out=$5 suffix=$6
    "$server" -p </dev/null >/dev/null 2>&1
    "$loader" wineboot </dev/null >/dev/null 2>&1
    "$loader" "$app" </dev/null >"$out/.app.log" 2>&1 &
    rect=$("$loader" "$drive" wait 30 </dev/null 2>"$out/.drive.log" | tr -d "\r")
    names=(when what where progress about)
    for n in 0 1 2 3 4; do
      rect=$("$loader" "$drive" tab $n </dev/null 2>>"$out/.drive.log" | tr -d "\r")
      [ -n "$rect" ] || { cat "$out/.drive.log" >&2; exit 1; }
      import -window root -crop "$rect" +repage "$out/tab-$n-${names[$n]}$suffix.png"
      echo "screenshots: $out/tab-$n-${names[$n]}$suffix.png ($rect)"
    done
    "$server" -k' \
    screenshots "$WINE_LOADER" "$WINESERVER_BIN" "$app" "$drive" "$out" "$suffix"

  # The restore window over a backup of a few files, after a restore of two of them.
  restore_sample "$WINEPREFIX/drive_c"
  wanted restore && xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    loader=$1 server=$2 app=$3 drive=$4 out=$5 suffix=$6
    "$server" -p </dev/null >/dev/null 2>&1
    "$loader" "$app" </dev/null >"$out/.app.log" 2>&1 &
    "$loader" "$drive" wait 30 </dev/null >/dev/null 2>"$out/.drive.log"
    rect=$("$loader" "$drive" restore </dev/null 2>>"$out/.drive.log" | tr -d "\r")
    [ -n "$rect" ] || { cat "$out/.drive.log" >&2; exit 1; }
    import -window root -crop "$rect" +repage "$out/restore-window$suffix.png"
    echo "screenshots: $out/restore-window$suffix.png ($rect)"
    "$server" -k
    "$server" -p </dev/null >/dev/null 2>&1
    "$loader" "$app" </dev/null >"$out/.app.log" 2>&1 &
    "$loader" "$drive" wait 30 </dev/null >/dev/null 2>"$out/.drive.log"
    rect=$("$loader" "$drive" versions </dev/null 2>>"$out/.drive.log" | tr -d "\r")
    [ -n "$rect" ] || { cat "$out/.drive.log" >&2; exit 1; }
    import -window root -crop "$rect" +repage "$out/versions-window$suffix.png"
    echo "screenshots: $out/versions-window$suffix.png ($rect)"
    "$server" -k' \
    screenshots "$WINE_LOADER" "$WINESERVER_BIN" "$app" "$drive" "$out" "$suffix"

  # The Progress tab during a run by hand of 12,000 small files, once it tells the time left.
  wanted running || continue
  rm -rf "$WINEPREFIX/drive_c/Backup" "$WINEPREFIX/drive_c/Users/me/Documents"
  mkdir -p "$WINEPREFIX/drive_c/Backup"
  for d in 1 2 3; do
    mkdir -p "$WINEPREFIX/drive_c/Users/me/Documents/project $d"
    head -c $((4000 * 4096)) /dev/urandom >"$WINEPREFIX/drive_c/blob"
    (cd "$WINEPREFIX/drive_c/Users/me/Documents/project $d" && split -b 4096 -a 4 --additional-suffix=.dat ../../../../blob "page$d-")
  done
  rm "$WINEPREFIX/drive_c/blob"
  printf '[Entries]\r\n0=C:\\Users\\me\\Documents\\project 1\\*.*\r\n1=C:\\Users\\me\\Documents\\project 2\\*.*\r\n2=C:\\Users\\me\\Documents\\project 3\\*.*\r\n[Destiny]\r\nDir=C:\\Backup\r\n[When]\r\nAlwaysAt=???\r\nEach=???\r\nDefault=False\r\nDays=0\r\n[Log]\r\nSave=True\r\n' \
    >"$WINEPREFIX/drive_c/windows/Vuvuver.ini"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    loader=$1 server=$2 app=$3 drive=$4 out=$5 suffix=$6
    "$server" -p </dev/null >/dev/null 2>&1
    "$loader" "$app" </dev/null >"$out/.app.log" 2>&1 &
    "$loader" "$drive" wait 30 </dev/null >/dev/null 2>"$out/.drive.log"
    rect=$("$loader" "$drive" running </dev/null 2>>"$out/.drive.log" | tr -d "\r")
    [ -n "$rect" ] || { cat "$out/.drive.log" >&2; exit 1; }
    import -window root -crop "$rect" +repage "$out/tab-3-progress-running$suffix.png"
    echo "screenshots: $out/tab-3-progress-running$suffix.png ($rect)"
    "$server" -k' \
    screenshots "$WINE_LOADER" "$WINESERVER_BIN" "$app" "$drive" "$out" "$suffix"
done
rm -f "$out/.app.log" "$out/.drive.log"
