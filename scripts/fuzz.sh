#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a set time.
#
#   ./scripts/fuzz.sh                 every target for 60 seconds
#   ./scripts/fuzz.sh --seconds 600   every target for ten minutes
#   ./scripts/fuzz.sh query_fuzz      one target
#
# Each target starts from its seeds in fuzz/corpus/NAME/ and keeps what it finds in
# build-fuzz/corpus/NAME/, so the repository's corpus stays small. A crash, a sanitizer
# finding, a hang (30 s) or a broken contract stops the target, leaves the input that did it
# as build-fuzz/findings/NAME/crash-* and makes this script fail. The query target reads the
# data set of build/bin, which is built first when it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --seconds=*) seconds=${1#*=}; shift ;;
    -*) echo "usage: $0 [--seconds N] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
./scripts/setup-debian.sh
jobs=${FEATHERLY_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build/bin/alpha1.dat ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  cmake --build build -j"$jobs" --target featherly_data
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFEATHERLY_FUZZ=ON -DFEATHERLY_DATA_FROM="$PWD/build/bin" "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers
if [ ${#targets[@]} -eq 0 ]; then
  for f in build-fuzz/fuzz/*_fuzz; do targets+=("$(basename "$f")"); done
fi

export FEATHERLY_PROGRAM_DIR=$PWD/build/bin
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  corpus=build-fuzz/corpus/$name
  findings=build-fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  log=build-fuzz/findings/$name.log
  if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$name" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} inputs in $seconds s, no finding"
  else
    echo "$target: FINDING, see $log and $findings/" >&2
    tail -n 30 "$log" >&2
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}" >&2; exit 1; }
