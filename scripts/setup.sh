#!/usr/bin/env bash
# Installs every Debian package the builds and tests need, when it is missing.
# Idempotent and non-interactive; safe to run on every build.
# fonts-wine: Wine's own MS Sans Serif, Tahoma and Marlett (the caption
# buttons' glyphs); scripts/wine-env.sh links them into every prefix.
# nsis: makensis, for the Windows installer (scripts/package.sh).
# libxxhash-dev: the one header xxhash.h, used header-only for the hash of
# every copy; xxhash: xxhsum, which the tests check those hashes with.
set -euo pipefail

packages=(
  cmake make g++ googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  mingw-w64-x86-64-dev mingw-w64-i686-dev
  wine64 wine fonts-wine xvfb xauth x11-apps imagemagick
  nsis
  libxxhash-dev xxhash
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
