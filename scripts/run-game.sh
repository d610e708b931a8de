#!/usr/bin/env bash
# Quick start, first command: installs what is missing, builds and starts the game.
# Arguments go to the game, e.g. scripts/run-game.sh --stage 3
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Only the game and its media: a first start need not wait for the tests and benchmarks.
DEPS=game bash "$root/scripts/build.sh" game
exec "$root/build/${PRESET:-release}/fingertip-rally" "$@"
