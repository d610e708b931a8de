#!/usr/bin/env bash
# Quick start, second command: installs what is missing, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
cd "$root"
ctest --preset "${PRESET:-release}"
# The sanitizer slice: fuzz targets and the monkey, a few minutes in all.
if [ -z "${FR_SKIP_FUZZ:-}" ]; then
  bash "$root/scripts/run-fuzz.sh"
fi
