#!/usr/bin/env bash
# Measures the game's performance figures on the current build, the same way every time, and
# prints them as a table:
#   frames per second in a window (Xvfb, llvmpipe, 540x960, uncapped): stage 1, stage 24, and
#   stage 1 with two llvmpipe threads; cold start to the title in a window; resident memory at
#   the title and over a run in a window; headless CPU per simulated second, while driving and
#   for the whole stage-1 run; one save of the game's record after a run.
#
# Each figure is the median of RUNS runs (default 5), the runs of the figures interleaved so a
# machine whose load drifts spreads it over all of them. CPU figures are the process's own user
# plus system time, which a busy machine disturbs far less than wall time; frame rates and the
# start-up need wall time and say so.
#
#   scripts/perf.sh                 the build in build/$PRESET (release)
#   GAME=/path/to/fingertip-rally scripts/perf.sh
#   VS=/path/to/other/fingertip-rally scripts/perf.sh   a second column, its runs interleaved
#   PEER=/usr/games/etr scripts/perf.sh   a column for the peer game, Extreme Tux Racer from
#       Debian's archive (apt-get install extremetuxracer xdotool; a measuring stick only, never
#       a dependency of the game), its runs interleaved with the game's: on the same display,
#       driven to a race by scripts/perf-peer.py, frames counted by Mesa's own counter
#   RUNS=9 scripts/perf.sh
# After the table: the resident memory of a bare GL window on the same display (tools/window-floor),
# the floor under the game's figures in a window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${GAME:-$root/build/${PRESET:-release}/fingertip-rally}
bench=${BENCH:-$root/build/${PRESET:-release}/bench/bench_preferences_bench}
runs=${RUNS:-5}
# A second build to compare with: its runs alternate with this one's, its benchmark beside it.
other=${VS:-}
other_bench=${VS_BENCH:-$(dirname "${other:-.}")/bench/bench_preferences_bench}
for tool in Xvfb python3 awk; do
  command -v "$tool" >/dev/null || { echo "perf.sh: $tool is missing (apt-get install xvfb python3 gawk)" >&2; exit 1; }
done
[ -x "$game" ] || { echo "perf.sh: no game at $game (build it first)" >&2; exit 1; }
[ -z "$other" ] || [ -x "$other" ] || { echo "perf.sh: no game at $other" >&2; exit 1; }
peer=${PEER:-}
if [ -n "$peer" ]; then
  [ -x "$peer" ] || { echo "perf.sh: no peer at $peer (apt-get install extremetuxracer)" >&2; exit 1; }
  command -v xdotool >/dev/null || { echo "perf.sh: xdotool is missing (apt-get install xdotool)" >&2; exit 1; }
fi

work=$(mktemp -d /tmp/fr-perf-XXXXXX)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, the size of the game's reference window.
display=
for number in $(seq 90 120); do
  if [ ! -e "/tmp/.X$number-lock" ]; then
    Xvfb ":$number" -screen 0 540x960x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      display=":$number"
      break
    fi
    xvfb_pid=
  fi
done
[ -n "$display" ] || { echo "perf.sh: no display could be started" >&2; exit 1; }

# Scripts: the shipped drive of stage 1, the same cut short, and stage 24 from GO on.
stage1=$root/tests/app/stage1-goal.txt
grep -E '^(0\.[0-9]+|1\.00) ' "$stage1" >"$work/stage1-start.txt"
echo "1.00 quit" >>"$work/stage1-start.txt"
printf '0.20 click StartButton\n0.40 click GameStartButton\n0.60 quit\n' >"$work/go.txt"
printf '0.20 click StartButton\n0.40 click GameStartButton\n10.60 quit\n' >"$work/stage24.txt"
printf '1.00 quit\n' >"$work/title.txt"

# run NAME [env ...] -- ARGS: one run of $binary in a fresh data folder; appends
# "cpu wall maxrss_kb frames title_ms" to $work/NAME (title_ms: from main() to the first frame
# of the title menu, as the game logs it).
run() {
  local name=$1
  shift
  local environment=()
  while [ "$1" != "--" ]; do
    environment+=("$1")
    shift
  done
  shift
  local folder
  folder=$(mktemp -d "$work/run-XXXXXX")
  # The child's own CPU time to the microsecond (time(1) rounds to 10 ms), its wall time and
  # its peak resident memory.
  (cd "$folder" && env "${environment[@]}" python3 -c '
import os, sys, time
start = time.monotonic()
pid = os.fork()
if pid == 0:
    out = os.open(sys.argv[1], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    os.dup2(out, 1)
    os.dup2(out, 2)
    os.execv(sys.argv[3], sys.argv[3:])
_, _, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
with open(sys.argv[2], "w") as timing:
    timing.write("%f %f %f %d\n" % (usage.ru_utime, usage.ru_stime, wall, usage.ru_maxrss))
' "$folder/out" "$folder/time" "$binary" --data-dir "$folder/data" "$@") || true
  local frames title
  frames=$(grep -o 'stopped after [0-9]* frames' "$folder/out" | awk '{print $3}' | tail -1)
  title=$(grep -o 'title menu up after [0-9]* ms' "$folder/out" | awk '{print $5}' | tail -1)
  awk -v frames="${frames:-0}" -v title="${title:-0}" '{printf "%.6f %.6f %d %d %d\n", $1 + $2, $3, $4, frames, title}' \
    "$folder/time" >>"$work/$name$suffix"
  rm -rf "$folder"
}

windowed=(DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1)
two_threads=("${windowed[@]}" LP_NUM_THREADS=2)
headless=()
fixed=(--fixed-dt 0.02)
builds=("$game")
[ -z "$other" ] || builds+=("$other")
for _ in $(seq "$runs"); do
  for index in "${!builds[@]}"; do
    binary=${builds[$index]}
    suffix=.$index
    run stage1 "${windowed[@]}" -- "${fixed[@]}" --input-script "$stage1"
    run go "${windowed[@]}" -- "${fixed[@]}" --input-script "$work/go.txt"
    run stage24 "${windowed[@]}" -- "${fixed[@]}" --stage 24 --input-script "$work/stage24.txt"
    run go24 "${windowed[@]}" -- "${fixed[@]}" --stage 24 --input-script "$work/go.txt"
    run stage1two "${two_threads[@]}" -- "${fixed[@]}" --input-script "$stage1"
    run gotwo "${two_threads[@]}" -- "${fixed[@]}" --input-script "$work/go.txt"
    # In real time, as a player starts the game.
    run title "${windowed[@]}" -- --input-script "$work/title.txt"
    run headless "${headless[@]}" -- --headless "${fixed[@]}" --input-script "$stage1"
    run headlessstart "${headless[@]}" -- --headless "${fixed[@]}" --input-script "$work/stage1-start.txt"
  done
  if [ -n "$peer" ]; then
    # "fps cpu_ms_per_frame start_ms rss_title_kb rss_race_kb", all cores and two llvmpipe threads.
    env "${windowed[@]}" python3 "$root/scripts/perf-peer.py" "$peer" "$display" >>"$work/peer"
    env "${two_threads[@]}" python3 "$root/scripts/perf-peer.py" "$peer" "$display" >>"$work/peertwo"
  fi
done

# The median of the numbers on standard input.
median_of() {
  sort -g | awk '{values[NR] = $1} END {if (NR % 2) print values[(NR + 1) / 2]; else print (values[NR / 2] + values[NR / 2 + 1]) / 2}'
}
# median NAME COLUMN: the median of a column of one build's runs.
median() { awk -v column="$2" '{print $column}' "$work/$1$suffix" | median_of; }
# Frames per second of the play: the frames and wall time a run adds past the one stopped at GO.
fps() {
  paste -d' ' "$work/$1$suffix" "$work/$2$suffix" | awk '{ if ($2 > $7) print ($4 - $9) / ($2 - $7); else print 0 }' | median_of
}
# CPU milliseconds of all the process's threads per frame of play, the same way.
cpu_per_frame() {
  paste -d' ' "$work/$1$suffix" "$work/$2$suffix" | awk '{ if ($4 > $9) print ($1 - $6) * 1000 / ($4 - $9); else print 0 }' | median_of
}
megabytes() { awk -v kb="$(median "$1" 3)" 'BEGIN {printf "%.0f", kb / 1024}'; }
save_after_run() {
  [ -x "$1" ] || { echo -; return; }
  # The store goes to the user's data folder's disk, where the sync costs what it costs a player.
  local folder
  folder=$(mktemp -d "${XDG_DATA_HOME:-$HOME/.local/share}/fr-perf-XXXXXX" 2>/dev/null || mktemp -d "$work/bench-XXXXXX")
  TMPDIR=$folder "$1" --benchmark_filter=BM_SaveGameAfterARun --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ {printf "%.2f", $3}'
  rm -rf "$folder"
}

# One column of figures for build $suffix, one line each.
figures() {
  printf '%.1f\n' "$(fps stage1 go)"
  printf '%.1f\n' "$(fps stage24 go24)"
  printf '%.1f\n' "$(fps stage1two gotwo)"
  printf '%.1f / %.1f / %.1f ms\n' "$(cpu_per_frame stage1 go)" "$(cpu_per_frame stage24 go24)" \
    "$(cpu_per_frame stage1two gotwo)"
  awk -v ms="$(median title 5)" 'BEGIN {printf "%.2f s\n", ms / 1000}'
  printf '%s / %s MB\n' "$(megabytes title)" "$(megabytes stage1)"
  # Headless, per simulated second: the whole run is 21.02 s; driving is what it adds past 1 s.
  paste -d' ' "$work/headless$suffix" "$work/headlessstart$suffix" | awk '{print ($1 - $6) * 1000 / 20.02}' |
    median_of | awk '{printf "%.2f ms\n", $1}'
  awk -v cpu="$(median headless 1)" 'BEGIN {printf "%.2f ms\n", cpu * 1000 / 21.02}'
  printf '%s MB\n' "$(megabytes headless)"
  printf '%s ms\n' "$(save_after_run "$1")"
}

labels=(
  "frames per second, uncapped, stage 1 (wall)"
  "frames per second, uncapped, stage 24 (wall)"
  "frames per second, LP_NUM_THREADS=2, stage 1 (wall)"
  "CPU per frame of play, all threads: stage 1 / stage 24 / two llvmpipe threads"
  "start to the title menu in a window (wall, from main)"
  "resident memory at the title / over stage 1, in a window"
  "headless CPU per simulated second while driving"
  "headless CPU of the whole stage-1 run, per simulated second"
  "resident memory, headless stage-1 run"
  "Save() after a run (the record's 1,132 keys, a few changed), wall"
)
# The peer's column: what it has of the same figures.
peer_figures() {
  column() { awk -v column="$2" '{print $column}' "$work/$1" | median_of; }
  printf '%.1f (its own limit)\n' "$(column peer 1)"
  echo -
  printf '%.1f (its own limit)\n' "$(column peertwo 1)"
  printf '%.1f / - / %.1f ms\n' "$(column peer 2)" "$(column peertwo 2)"
  awk -v ms="$(column peer 3)" 'BEGIN {printf "%.2f s (to its first frame)\n", ms / 1000}'
  awk -v title="$(column peer 4)" -v race="$(column peer 5)" 'BEGIN {printf "%.0f / %.0f MB\n", title / 1024, race / 1024}'
  printf -- '-\n-\n-\n-\n'
}

suffix=.0
figures "$bench" >"$work/figures.0"
header="| figure | $game |"
rule="|---|---|"
if [ -n "$other" ]; then
  suffix=.1
  figures "$other_bench" >"$work/figures.1"
  header="$header $other |"
  rule="$rule---|"
fi

if [ -n "$peer" ]; then
  peer_figures >"$work/figures.peer"
  header="$header peer: $peer |"
  rule="$rule---|"
fi

printf '\n%d runs of each, interleaved; medians\n%s\n%s\n' "$runs" "$header" "$rule"
for line in "${!labels[@]}"; do
  row="| ${labels[$line]} | $(sed -n "$((line + 1))p" "$work/figures.0") |"
  if [ -n "$other" ]; then
    row="$row $(sed -n "$((line + 1))p" "$work/figures.1") |"
  fi
  if [ -n "$peer" ]; then
    row="$row $(sed -n "$((line + 1))p" "$work/figures.peer") |"
  fi
  printf '%s\n' "$row"
done

# The floor under the figures in a window: a bare GL window of the same size on the same driver
# (tools/window-floor), so a memory figure can be read against what any window costs here.
floor=${FLOOR:-$(dirname "$game")/tools/window-floor/window-floor}
if [ -x "$floor" ]; then
  for _ in $(seq "$runs"); do
    env "${windowed[@]}" python3 -c '
import os, sys
pid = os.fork()
if pid == 0:
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)
    os.dup2(devnull, 2)
    os.execv(sys.argv[1], sys.argv[1:])
print(os.wait4(pid, 0)[2].ru_maxrss)' "$floor" >>"$work/floor"
  done
  printf '\nresident memory of a bare GL window on this driver (%s): %s MB\n' "$floor" \
    "$(median_of <"$work/floor" | awk '{printf "%.0f", $1 / 1024}')"
fi
