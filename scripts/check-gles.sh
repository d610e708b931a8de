#!/usr/bin/env bash
# The whole desktop suite on an OpenGL ES 3.0 context (FR_GL_ES=1; llvmpipe gives one), the
# phones' and browsers' renderer path, then its screenshots against the desktop GL run's. The
# stats panel is left out of the comparison: it prints the context's name and live timings.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${PRESET:-release}
shots="$root/build/$preset/tests/screenshots"
out="$root/build/$preset/gles-check"
bash "$root/scripts/build.sh"
cd "$root"
rm -rf "$out" "$shots"
mkdir -p "$out"
ctest --preset "$preset" -j"${JOBS:-6}" --output-on-failure >"$out/desktop-gl.log"
cp -r "$shots" "$out/desktop-gl"
rm -rf "$shots"
FR_GL_ES=1 ctest --preset "$preset" -j"${JOBS:-6}" --output-on-failure | tee "$out/gles.log" | tail -3
cp -r "$shots" "$out/gles"
python3 "$root/scripts/compare-screenshots.py" "$out/desktop-gl" "$out/gles" --skip stats_panel.png
