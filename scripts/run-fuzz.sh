#!/usr/bin/env bash
# The sanitizer slice: builds the fuzz targets and the monkey with ASan and UBSan (clang,
# libFuzzer) in build/fuzz, only they and the libraries they link, then runs each a short while.
#
#   scripts/run-fuzz.sh                      CI: every fuzz target FUZZ_SECONDS (default 15) from the
#                                            seed corpus, then the monkey for MONKEY_SECONDS (default 60)
#   scripts/run-fuzz.sh long TARGET [SECS]   one long run (default 600 s) that keeps its corpus in
#                                            build/fuzz/corpus/TARGET; TARGET is one of the targets
#                                            below
#   scripts/run-fuzz.sh monkey [SECS|--seed N]  the monkey alone (a replay with --seed)
#
# Findings land in build/fuzz/findings/; replay one with build/fuzz/fuzz/fuzz_TARGET FILE.
# The monkey needs the generated media of the main build (scripts/build.sh makes them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
targets=(level_settings input_script command_line preferences_store replay_file best_times_index
  window_settings shader_cache_file level_settings_cache)
build=build/fuzz
mode=${1:-ci}

# The monkey plays with the media of the build that made them.
cmake --preset fuzz -DFR_MEDIA_DIR="$root/build/${PRESET:-release}/media" >/dev/null
programs=(fr_monkey)
for target in "${targets[@]}"; do
  programs+=("fuzz_$target")
done
cmake --build "$build" --target "${programs[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings"

# fuzz TARGET SECONDS WORK_CORPUS: one libFuzzer run from the seeds in the repository.
fuzz() {
  local target=$1 seconds=$2 work=$3
  local flags=() seeds=("fuzz/corpus/$target")
  [ -f "fuzz/$target.dict" ] && flags+=("-dict=fuzz/$target.dict")
  [ "$target" = level_settings ] && seeds+=(assets/Databases)
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s" >&2
  # New inputs go to the first folder only; the seeds in the repository are just read.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "${flags[@]}" "$work" "${seeds[@]}"
}

case "$mode" in
  ci)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # libFuzzer reports every new input; CI keeps its lines in a log and shows the summary, or
    # the end of the log when the run found something.
    for target in "${targets[@]}"; do
      log="$build/findings/$target-ci.log"
      echo "fuzz: $target for ${FUZZ_SECONDS:-15}s, log in $log" >&2
      if ! fuzz "$target" "${FUZZ_SECONDS:-15}" "$work/$target" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        exit 1
      fi
      grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" >&2 || true
    done
    "$build/fuzz/fr_monkey" --seconds "${MONKEY_SECONDS:-60}" --frames "${MONKEY_FRAMES:-1500}"
    ;;
  long)
    target=${2:?which target: ${targets[*]}}
    fuzz "$target" "${3:-600}" "$build/corpus/$target"
    ;;
  monkey)
    shift
    if [ "${1:-}" = --seed ]; then
      "$build/fuzz/fr_monkey" "$@"
    else
      "$build/fuzz/fr_monkey" --seconds "${1:-600}" --scripts "$build/monkey-scripts"
    fi
    ;;
  *)
    echo "usage: scripts/run-fuzz.sh [ci | long TARGET [SECONDS] | monkey [SECONDS | --seed N]]" >&2
    exit 2
    ;;
esac
