#!/usr/bin/env bash
# Installs what is missing (only what the game needs when DEPS=game), then configures and builds
# one preset (release unless PRESET says): the targets given as arguments, everything when none are.
# Used by run-game.sh and run-tests.sh; safe to run on its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${PRESET:-release}
bash "$root/scripts/install-deps.sh" ${DEPS:+"--$DEPS"}
extra=()
if [ -n "${CI:-}" ]; then
  extra+=(-DFR_WERROR=ON)
fi
cd "$root"
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build "build/$preset" ${1:+--target "$@"}
