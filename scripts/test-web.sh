#!/usr/bin/env bash
# The web build end to end (tests/web/e2e.mjs): builds it (scripts/build-web.sh), installs
# Debian's Chromium and the test's npm packages if missing, and runs the page in headless
# Chromium. Not part of CI's run: the libraries' WebAssembly build alone takes minutes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build-web.sh"
if ! command -v chromium >/dev/null 2>&1 && [ -z "${FR_CHROMIUM:-}" ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
cd "$root/tests/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null
node e2e.mjs "$root/build/web"
