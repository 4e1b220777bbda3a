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

run() {
  wine_server_start
  ctest --test-dir "$build" --output-on-failure "$@"
}
export -f run wine_server_start
export WINESERVER_BIN
xvfb-run -a -s "-screen 0 1024x768x24" bash -c 'run "$@"' run "$@"
