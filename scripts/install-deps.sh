#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/debian-packages.txt that are not yet present;
# with --game only those the game needs to build and run.
# Idempotent and quiet when everything is there; uses sudo when not run as root.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list="$here/debian-packages.txt"

case "${1:-}" in
"") section=(cat) ;;
--game) section=(sed '/^#==/q') ;;
*)
  echo "usage: install-deps.sh [--game]" >&2
  exit 2
  ;;
esac
mapfile -t wanted < <("${section[@]}" "$list" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$')

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and no sudo to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq >/dev/null
if ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  for pkg in "${missing[@]}"; do
    if ! apt-cache show "$pkg" >/dev/null 2>&1; then
      echo "install-deps: package '$pkg' is not available from the configured Debian archive" >&2
    fi
  done
  echo "install-deps: apt-get could not install: ${missing[*]}" >&2
  exit 1
fi
