# Sourced by the scripts that run Windows executables: one Wine prefix per
# build tree, a wineserver held open for the length of a run.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export LANG=${PELVAR_LANG:-en_US.UTF-8}
export LC_ALL=
WINE_LOADER=/usr/lib/wine/wine64
WINESERVER_BIN=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$WINESERVER_BIN" ] || WINESERVER_BIN=/usr/lib/wine/wineserver64

# wine_prefix_create DIR: a new prefix at DIR (an old one is removed first).
wine_prefix_create() {
  export WINEPREFIX="$1"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE_LOADER" wineboot --init >/dev/null 2>&1 || true
  "$WINESERVER_BIN" -w
  # Wine's own fonts (fonts-wine: "MS Sans Serif", Tahoma, Marlett): the loader
  # called directly does not find its data directory, so the prefix gets them.
  if [ -d /usr/share/wine/fonts ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # No crash dialog waiting for a click that never comes.
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
  "$WINESERVER_BIN" -w
}

wine_server_start() { "$WINESERVER_BIN" -p; }
wine_server_stop() { "$WINESERVER_BIN" -k 2>/dev/null || true; "$WINESERVER_BIN" -w 2>/dev/null || true; }
