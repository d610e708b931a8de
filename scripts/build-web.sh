#!/usr/bin/env bash
# The web build: installs what is missing (Debian's Emscripten and what builds the libraries),
# builds the desktop game once for its media, the libraries for WebAssembly from Debian's sources
# (scripts/build-web-deps.sh) and then the game itself with the "web" preset. The result is
# build/web/: the page (index.html, its loader and store, the manifest, icons and service worker),
# the game and its files with their compressed copies, to be served from one folder as the README
# says.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-6}
export JOBS=$jobs
# Debian's Emscripten needs Debian's Node.js modules when another node comes first on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Installs the Debian packages given that are not there yet.
install_missing() {
  local missing=()
  for pkg in "$@"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)" = installed ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "build-web: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Emscripten, dpkg-dev for apt-get source, tcl for SQLite's single-file source, gzip and brotli
# for the copies a server sends compressed.
install_missing emscripten dpkg-dev tcl gzip brotli
# The desktop game's media (sounds, music, garage pictures) and the web app's icons are made by
# host tools.
DEPS=game bash "$root/scripts/build.sh" game fr_icons
bash "$root/scripts/build-web-deps.sh"
cd "$root"
cmake --preset web >/dev/null
cmake --build build/web -j"$jobs"
echo "build-web: serve $root/build/web/ and open index.html" >&2
