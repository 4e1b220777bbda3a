#!/usr/bin/env bash
# Runs one Windows executable under Wine (ctest's emulator for the Windows build).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/wine-env.sh"
: "${WINEPREFIX:?WINEPREFIX must name the prefix of this test run}"
exec "$WINE_LOADER" "$@"
