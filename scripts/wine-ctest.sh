#!/usr/bin/env bash
# Runs ctest for a Windows build tree under Wine and Xvfb, in a new prefix
# made inside that tree for this run. As root it also mounts a small tmpfs
# as drive X: so that a full disk can be tested for real.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
shift
. "$root/scripts/wine-env.sh"

wine_prefix_create "$build/wineprefix"

full="$build/fulldisk"
cleanup() {
  wine_server_stop
  wine_prefix_writable
  if mountpoint -q "$full" 2>/dev/null; then umount "$full" || true; fi
}
trap cleanup EXIT
mkdir -p "$full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null; then
  ln -sfn "$full" "$WINEPREFIX/dosdevices/x:"
  export PELVAR_FULL_DRIVE="X:"
else
  echo "wine-ctest: not root or no tmpfs: the full-disk test is skipped"
fi

# wineserver -p holds one server open for the whole run (a fresh one would re-check the
# prefix), and the prefix's own services are started here with their output going nowhere:
# started by a test, they would hold ctest's output pipe open after the test ends.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" -p </dev/null >/dev/null 2>&1
  "$2" wineboot </dev/null >/dev/null 2>&1
  shift 2
  ctest --test-dir "$@" --output-on-failure' \
  wine-ctest "$WINESERVER_BIN" "$WINE_LOADER" "$build" "$@"
