#!/usr/bin/env bash
# Runs one Windows test executable once per display scale, each time in a new
# Wine prefix whose HKCU\Control Panel\Desktop LogPixels is set before the
# executable starts; it is told the DPI as --dpi=N. Needs a display (the Xvfb
# of scripts/wine-ctest.sh).
# Usage: scripts/wine-at-dpi.sh EXE DPI...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/wine-env.sh"
exe=$1
shift
base=$(cd "$(dirname "$exe")" && pwd)/dpi-prefixes
status=0
trap wine_server_stop EXIT
for dpi in "$@"; do
  wine_prefix_create "$base/$dpi"
  wine_prefix_dpi "$dpi"
  "$WINESERVER_BIN" -w
  # One server for the run; the prefix's services started with their output going nowhere.
  "$WINESERVER_BIN" -p </dev/null >/dev/null 2>&1
  "$WINE_LOADER" wineboot </dev/null >/dev/null 2>&1
  echo "== LogPixels $dpi"
  "$WINE_LOADER" "$exe" --dpi="$dpi" </dev/null || status=1
  wine_server_stop
  rm -rf "$base/$dpi"
done
exit $status
