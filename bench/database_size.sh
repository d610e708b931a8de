#!/usr/bin/env bash
# What the size of the level database costs at start-up: the game's time to the title menu and its
# peak memory, headless, with the shipped thousand stages against their first 24 alone.
#   bench/database_size.sh [BUILD_DIR]      # RUNS=20 for more runs (the median is shown)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$root/assets/Databases/LevelSettings.json" "$work/starter.json" <<'PY'
import json, sys
database = json.load(open(sys.argv[1]))
database["courses"] = database["courses"][:24]
json.dump(database, open(sys.argv[2], "w"))
PY

measure() {
  local name=$1 times=() memories=()
  shift
  for i in $(seq "$runs"); do
    rm -rf "$work/data"
    /usr/bin/time -f "%M" -o "$work/memory" "$build/fingertip-rally" --headless --frames 20 --fixed-dt 0.02 \
      --data-dir "$work/data" "$@" 2> "$work/log"
    times+=("$(sed -n 's/.*title menu up after \([0-9]*\) ms.*/\1/p' "$work/log")")
    memories+=("$(cat "$work/memory")")
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
  printf '| %s | %s ms | %s MiB |\n' "$name" "$(median "${times[@]}")" \
    "$(( $(median "${memories[@]}") / 1024 ))"
}

echo "| database | to the title menu (median of $runs) | peak memory |"
echo "|---|---|---|"
measure "1000 course records" 
measure "24 course records" --level-settings "$work/starter.json"
