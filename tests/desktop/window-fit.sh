#!/usr/bin/env bash
# window-fit.sh <game>
# On a 1366x768 X server (Xvfb), bare and then under openbox: the window opens portrait and fits
# the screen, F11 twice gives back the same picture, and the window's place is remembered in the
# config folder (a damaged settings file is reported and replaced by the default window). Under a
# window manager that reserves a panel's strip, the window fits the area left.
set -euo pipefail
game=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window-fit: $*" >&2
  exit 1
}
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/debian-packages.txt)"

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")" XDG_CONFIG_HOME="$work/config" ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER

# A paused run holds still, so pictures taken around two presses of F11 must match.
cat >"$work/script.txt" <<SCRIPT
0.20 click StartButton
0.40 click GameStartButton
1.00 key back
1.20 screenshot $work/before.png
1.20 key fullscreen
1.60 screenshot $work/full.png
1.60 key fullscreen
2.00 screenshot $work/after.png
2.00 dump $work/state.json
2.10 quit
SCRIPT
play() { # play <name>: the script above, the log kept as <name>.log
  rm -f "$work"/{before,full,after}.png
  "$game" --fixed-dt 0.02 --data-dir "$work/data" --input-script "$work/script.txt" 2>"$work/$1.log" ||
    fail "$1: the game failed: $(tail -5 "$work/$1.log")"
}
size() { # the PNG's width and height
  od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
check() { # check <name>: the window fits with its frame, F11 twice changes nothing
  read -r width height frame < <(sed -n 's/.*window: \([0-9]*\)x\([0-9]*\) at .* with a frame of \([0-9]*\) points.*/\1 \2 \3/p' "$work/$1.log")
  [ -n "${frame:-}" ] || fail "$1: the log does not say the window's size"
  [ $((height + frame)) -le 768 ] || fail "$1: a window ${width}x$height (frame $frame) is taller than the 768 screen"
  [ $((width * 16)) -eq $((height * 9)) ] || fail "$1: ${width}x$height is not 9:16"
  [ "$height" -ge 600 ] || fail "$1: ${width}x$height is far smaller than the screen allows"
  grep -q '"paused": true' "$work/state.json" || fail "$1: the run was not paused: $(cat "$work/state.json")"
  [ "$(size "$work/full.png")" = "1366 768" ] || fail "$1: fullscreen gave $(size "$work/full.png")"
  cmp -s "$work/before.png" "$work/after.png" || fail "$1: F11 twice did not give back the same picture"
}

play bare
check bare
config="$work/config/fingertip-rally/window.json"
[ -f "$config" ] || fail "no window settings in the config folder"
grep -q '"fullscreen": false' "$config" || fail "the window was left windowed: $(cat "$config")"

# A remembered place and size are used again.
printf '{"x": 100, "y": 50, "width": 360, "height": 640, "fullscreen": false}\n' >"$config"
play remembered
grep -q "window: 360x640 at 100,50" "$work/remembered.log" ||
  fail "the remembered window was not reopened: $(grep 'window:' "$work/remembered.log")"

# A size too small to play in opens the default window, and that is kept.
printf '{"x": 0, "y": 0, "width": 1, "height": 1, "fullscreen": false}\n' >"$config"
play tiny
check tiny
grep -q '"width": 1,' "$config" && fail "the 1x1 window was saved back: $(cat "$config")"

# A damaged file is named and the default window opens.
printf '{"x": "left"' >"$config"
play damaged
grep -q "window settings $config: .*using the default window" "$work/damaged.log" ||
  fail "a damaged settings file was not reported"
check damaged

if command -v openbox >/dev/null; then
  rm -f "$config"
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  play managed
  check managed
  grep -q "with a frame of [1-9]" "$work/managed.log" || fail "managed: openbox drew no frame around the window"
  # The window reopens where it was, not a frame's height lower each time.
  cp "$config" "$work/first.json"
  play again
  cmp -s "$config" "$work/first.json" || fail "the window moved between runs: $(cat "$work/first.json") then $(cat "$config")"

  # A panel's reserved strip along the bottom (openbox's margins stand in for one) stays free: the
  # window and its frame open inside the 1366x600 left above it.
  kill "${pids[-1]}"
  cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>168</bottom><left>0</left><right>0</right></margins>
</openbox_config>
RC
  openbox --sm-disable --config-file "$work/rc.xml" >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  rm -f "$config"
  play panel
  read -r width height y frame < <(sed -n 's/.*window: \([0-9]*\)x\([0-9]*\) at [0-9]*,\([0-9]*\) with a frame of \([0-9]*\) points.*/\1 \2 \3 \4/p' "$work/panel.log")
  [ -n "${frame:-}" ] || fail "panel: the log does not say the window's size"
  [ $((height + frame)) -le 600 ] && [ $((y + height)) -le 600 ] ||
    fail "panel: a window ${width}x$height at y $y (frame $frame) reaches into the panel below 600"
  [ "$height" -ge 500 ] || fail "panel: ${width}x$height is far smaller than the area above the panel allows"
else
  echo "window-fit: openbox is not installed; the check with a window manager is skipped" >&2
fi
