#!/usr/bin/env bash
# Sets up, builds and starts Pelvar Backup under Wine, in a prefix of its own
# that persists between runs (created once):
#   ${XDG_DATA_HOME:-~/.local/share}/pelvar-backup/wineprefix
# With DISPLAY set the window opens on your display. Without it the program
# runs under Xvfb: a screenshot is saved once the window is up, and it keeps
# running until interrupted, or for PELVAR_RUN_SECONDS seconds when set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/mingw64
data=${XDG_DATA_HOME:-$HOME/.local/share}/pelvar-backup
prefix=$data/wineprefix

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$build" -j2 --target PelvarBackup e2e_drive
app=$(find "$build" -name PelvarBackup.exe -path '*app*' | head -n1)
drive=$(find "$build" -name e2e_drive.exe | head -n1)

. "$root/scripts/wine-env.sh"
if [ ! -f "$prefix/system.reg" ]; then
  echo "run: creating the Wine prefix $prefix (once)"
  mkdir -p "$data"
  wine_prefix_create "$prefix"
fi
export WINEPREFIX=$prefix
wine_prefix_fonts  # also for a prefix made before the fonts were linked in
echo "run: settings, safety copy and log live in $prefix/drive_c/windows"

if [ -n "${DISPLAY:-}" ]; then
  "$WINESERVER_BIN" -p </dev/null >/dev/null 2>&1 || true
  trap wine_server_stop EXIT
  if [ -n "${PELVAR_RUN_SECONDS:-}" ]; then
    timeout "$PELVAR_RUN_SECONDS" "$WINE_LOADER" "$app" || true
  else
    "$WINE_LOADER" "$app"
  fi
  exit 0
fi

shot=$data/screenshot.png
echo "run: no DISPLAY, running under Xvfb"
trap wine_server_stop EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  loader=$1 server=$2 app=$3 drive=$4 shot=$5 seconds=$6 log=$7
  "$server" -p </dev/null >/dev/null 2>&1
  "$loader" "$app" </dev/null >"$log" 2>&1 &
  pid=$!
  rect=$("$loader" "$drive" wait 60 </dev/null 2>>"$log" | tr -d "\r")
  if [ -n "$rect" ]; then
    sleep 1  # the first paint of a loaded machine may still be under way
    import -window root "$shot"
    echo "run: the window is up ($rect); screenshot: $shot"
  else
    echo "run: the window did not show; see $log" >&2
  fi
  if [ -n "$seconds" ]; then
    sleep "$seconds"
    echo "run: $seconds s passed, stopping"
  else
    echo "run: running; press Ctrl+C to stop"
    wait "$pid"
  fi
  "$server" -k' \
  run "$WINE_LOADER" "$WINESERVER_BIN" "$app" "$drive" "$shot" "${PELVAR_RUN_SECONDS:-}" "$data/wine.log"
