#!/usr/bin/env bash
# headless-libraries.sh <game> <input script>
# A headless run to the goal maps no window system and no sound server: SDL, Xlib, Wayland, xcb
# and PulseAudio are never loaded, not even by a library that opens them at run time (the
# dynamic loader's own record of every load says so). A headless run that takes a screenshot
# opens SDL on demand and draws.
set -euo pipefail
game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "headless-libraries: $*" >&2
  exit 1
}
# The game picks OpenAL's null output itself; nothing here may do it for it.
unset ALSOFT_DRIVERS SDL_VIDEODRIVER

# loads <name> <game options...>: runs the game headless, the loader's record in $work/<name>.*
loads() {
  local name=$1
  shift
  (cd "$work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$name" "$game" --headless --fixed-dt 0.02 \
    --data-dir "$work/data-$name" "$@" >"$work/$name.log" 2>&1) || fail "the $name run failed: $(cat "$work/$name.log")"
  cat "$work/$name".* | grep -o 'file=[^ ;]*' | sed 's/^file=//; s|.*/||' | sort -u
}

run=$(loads run --input-script "$script" --dump-state "$work/end.json")
grep -q '"isGoal": true' "$work/end.json" || fail "the run did not reach the goal: $(cat "$work/end.json")"
grep -qx 'libopenal.so.1' <<<"$run" || fail "the loader's record shows no OpenAL: it cannot be read here"
if mapped=$(grep -E '^lib(SDL2|X11|Xext|xcb|wayland|pulse|decor)' <<<"$run"); then
  fail "the headless run loaded $(echo $mapped)"
fi

shot=$(loads shot --frames 30 --screenshot "$work/title.png")
[ -s "$work/title.png" ] || fail "the screenshot run wrote no picture: $(cat "$work/shot.log")"
grep -qx 'libSDL2-2.0.so.0' <<<"$shot" || fail "the screenshot run drew without opening SDL"
echo "headless-libraries: a headless run loads $(wc -l <<<"$run") libraries, none of a window system or sound server"
