#!/usr/bin/env bash
# display-loss.sh <game> <input script to the goal of stage 1>
# The X server goes away while the result screen shows: the game ends in order, with one line and
# a non-zero status, after writing its state dump and window settings, and the clear it showed
# is in the store (stage 2 reached).
set -euo pipefail
game=$1
script=$2
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "display-loss: $*" >&2
  exit 1
}
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/debian-packages.txt)"

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")" XDG_CONFIG_HOME="$work/config" ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER

# The drive to the goal without its quit: the game waits on the result screen, and says so.
grep -v -e ' quit' -e ' dump ' "$script" >"$work/script.txt"
echo "19.50 dump $work/result.json" >>"$work/script.txt"
"$game" --fixed-dt 0.02 --data-dir "$work/data" --input-script "$work/script.txt" \
  --dump-state "$work/end.json" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 600); do [ -s "$work/result.json" ] && break; sleep 0.1; done
[ -s "$work/result.json" ] || fail "the result screen never showed: $(tail -5 "$work/game.log")"
grep -q '"screen": "result"' "$work/result.json" || fail "not on the result screen: $(cat "$work/result.json")"

kill "$xvfb"
xvfb=
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 1 ] || fail "the game ended with status $status, not 1: $(tail -5 "$work/game.log")"
lines=$(grep -c 'display went away' "$work/game.log" || true)
[ "$lines" -eq 1 ] || fail "the loss was not told in one line: $(tail -5 "$work/game.log")"
grep -qi 'X connection\|XIO' "$work/game.log" && fail "Xlib spoke for the game: $(grep -i 'X connection\|XIO' "$work/game.log")"
[ -s "$work/end.json" ] || fail "no state dump at exit"
[ -s "$work/config/fingertip-rally/window.json" ] || fail "no window settings at exit"
level=$(python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM preferences WHERE key = ?", ("Level",)).fetchone()
print(row[0] if row else "none")' "$work/data/preferences.sqlite3")
[ "$level" = "2" ] || fail "the store holds level $level after the clear, not 2"
echo "display-loss: the game ended in order after the display went away"
