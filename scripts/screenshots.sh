#!/usr/bin/env bash
# Screenshots of the five tabs: a first start of PelvarBackup.exe in a fresh
# Wine prefix under Xvfb (so the window stays open), each tab made current by
# tests/e2e's e2e_drive tool, saved as docs/screenshots/tab-N-NAME.png at
# 100 % and tab-N-NAME-150.png at 150 % (LogPixels 144, set in the prefix
# before the program starts).
# Usage: scripts/screenshots.sh [BUILD_DIR] [SCALE ...]   (default build/mingw64 100 150)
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

for pct in "${scales[@]}"; do
  suffix=""
  [ "$pct" = 100 ] || suffix="-$pct"
  wine_prefix_create "$build/screenshot-prefix"
  # Xvfb has no window manager: unmanaged, the window gets the caption and frame
  # Wine draws itself.
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wine_prefix_dpi $((pct * 96 / 100))
  "$WINESERVER_BIN" -w

  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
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
done
rm -f "$out/.app.log" "$out/.drive.log"
