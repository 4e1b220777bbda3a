# Sourced by the scripts that run Windows executables: one Wine prefix per
# build tree, a wineserver held open for the length of a run.
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts; no Linux menu entries for the shortcuts an installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
export LANG=${PELVAR_LANG:-en_US.UTF-8}
export LC_ALL=
# File names beyond ASCII need a UTF-8 character set on the Unix side; the C
# locale's UTF-8 form is on every machine, whether or not $LANG is installed.
export LC_CTYPE=${PELVAR_LC_CTYPE:-C.UTF-8}
WINE_LOADER=/usr/lib/wine/wine64
WINESERVER_BIN=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$WINESERVER_BIN" ] || WINESERVER_BIN=/usr/lib/wine/wineserver64

WINE_FONTS=/usr/share/wine/fonts

# wine_prefix_fonts: Wine's own fonts (Debian's fonts-wine) linked into the
# prefix's C:\windows\Fonts. Debian's Wine 8 looks for them under a data-dir
# path it cannot open ("/usr/share/wine\../fonts"), so without the links every
# face, MS Sans Serif and Marlett included, falls back to DejaVu Sans.
# Idempotent; for an existing prefix too.
wine_prefix_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
  if [ ! -f "$WINE_FONTS/ms_sans_serif.ttf" ]; then
    echo "wine-env: $WINE_FONTS has no ms_sans_serif.ttf (install fonts-wine: scripts/setup.sh)" >&2
    return 0
  fi
  mkdir -p "$fonts"
  for f in "$WINE_FONTS"/*; do ln -sfn "$f" "$fonts/"; done
}

# wine_prefix_writable: undoes what a test left made immutable (chattr +i on
# the prefix's windows folder and its job file, as a standard user finds
# them), so that the prefix can be changed and removed again.
wine_prefix_writable() {
  local windows="${WINEPREFIX:-}/drive_c/windows"
  [ -d "$windows" ] || return 0
  chattr -i "$windows" "$windows/Vuvuver.ini" 2>/dev/null || true
}

# wine_prefix_create DIR: a new prefix at DIR (an old one is removed first).
wine_prefix_create() {
  export WINEPREFIX="$1"
  wine_prefix_writable
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE_LOADER" wineboot --init >/dev/null 2>&1 || true
  "$WINESERVER_BIN" -w
  wine_prefix_fonts
  # No crash dialog waiting for a click that never comes.
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
  "$WINESERVER_BIN" -w
}

# The current prefix's display DPI (LogPixels), read by programs started after it.
wine_prefix_dpi() {
  "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
wine_server_start() { "$WINESERVER_BIN" -p; }
wine_server_stop() { "$WINESERVER_BIN" -k 2>/dev/null || true; "$WINESERVER_BIN" -w 2>/dev/null || true; }
