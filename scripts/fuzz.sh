#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (60 unless told), several at once on a machine with
# the cores for it, seeded from content/ and tests/. The inputs each run finds are kept in
# build-fuzz/corpus/TARGET for the next run; a crash, a leak or undefined behaviour leaves its input
# in build-fuzz/crashes/TARGET/ and makes the run fail. Replay one: build-fuzz/fuzz/fuzz_TARGET FILE
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc)
dir=build-fuzz

mkdir -p "$dir"
if ! { cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_FUZZ=ON \
         -DRR_BUILD_TESTS=OFF -DRR_BUILD_BENCH=OFF -DRR_BUILD_WINDOW=OFF &&
       cmake --build "$dir" -j"$jobs" --target fuzz_all; } >"$dir/build.log" 2>&1; then
  tail -30 "$dir/build.log"
  echo "fuzz.sh: the fuzz targets did not build (all of it in $dir/build.log)" >&2
  exit 1
fi

# TARGET and the files that seed it.
seeds() {
  case $1 in
    SceneLoader) ls content/scenes/*.json content/prefabs/*.json tests/data/scenes/*.json tests/data/prefabs/*.json ;;
    SimScript) find tests/sim docs/examples -name '*.sim' ;;
    NetworkSettings) ls content/settings/networks.json tests/data/networks/*.json ;;
    Controls) ls content/settings/controls.json tests/screenshot/refused/*.json ;;
    InputScript) ls tests/screenshot/*.input tests/screenshot/refused/*.input ;;
    Animations) ls content/settings/animations.json ;;
    ConsentRecord) ls tests/data/consent/*.json ;;
  esac
}
targets=(SceneLoader SimScript NetworkSettings Controls InputScript Animations ConsentRecord)

run() {
  local target=$1 corpus=$dir/corpus/$1 crashes=$dir/crashes/$1/
  mkdir -p "$corpus" "$crashes"
  for f in $(seeds "$target"); do cp -n "$f" "$corpus/seed-$(echo "$f" | tr / _)"; done
  # A target's words (fuzz/TARGET.dict) help it write inputs that get past the first check.
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  # -rss_limit_mb and -timeout make a load that eats the machine or hangs a finding too.
  if RR_FUZZ_SCRATCH="$dir/scratch/$target" "$dir/fuzz/fuzz_$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes" -print_final_stats=1 >"$dir/$target.log" 2>&1; then
    echo "$target: clean, $(grep -o 'number_of_executed_units: [0-9]*' "$dir/$target.log" | grep -o '[0-9]*$') runs in ${seconds} s"
  else
    echo "$target: FOUND A FAULT (input in $crashes, log in $dir/$target.log):"
    grep -E 'ERROR|runtime error|SUMMARY' "$dir/$target.log" | head -5
    return 1
  fi
}
export -f run seeds
export dir seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
