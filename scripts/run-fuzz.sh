#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz and runs them.
#   scripts/run-fuzz.sh --replay [TARGET...]   runs every kept input of fuzz/corpus/<target>/
#                                              once (what the test command does): the same
#                                              inputs every time, so a result never depends
#                                              on chance
#   scripts/run-fuzz.sh [SECONDS] [TARGET...]  fuzzes each target for SECONDS seconds
#                                              (default 20) from its seeds
# When fuzzing, new inputs that find new coverage go to build-fuzz/corpus/<target>/, not
# into the repository; a crash leaves its input in build-fuzz/findings/ and ends with
# status 1. An input worth keeping is copied into fuzz/corpus/<target>/ by hand.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
mode=fuzz
seconds=20
if [ "${1:-}" = "--replay" ]; then
  mode=replay
  shift
elif [ $# -gt 0 ]; then
  seconds=$1
  shift
fi
build="$repo/build-fuzz"
compiler=${KAL_FUZZ_CXX:-clang++-14}

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DKAL_FUZZ=ON -DKAL_WERROR=ON -DKAL_BUILD_TESTS=OFF -DKAL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j"${KAL_FUZZ_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$repo"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    [ -x "$build/fuzz/${name}_fuzz" ] && targets+=("$name")
  done
fi

# The sanitizers stop at the first fault; libFuzzer keeps the input that caused it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
status=0
for name in "${targets[@]}"; do
  seeds=()
  [ -d "$repo/fuzz/corpus/$name" ] && seeds=("$repo/fuzz/corpus/$name")
  log="$build/$name.log"
  if [ "$mode" = replay ]; then
    echo "== $name: replaying ${seeds[*]:-no seeds}"
    [ ${#seeds[@]} -gt 0 ] || continue
    run=("$build/fuzz/${name}_fuzz" -runs=0 -rss_limit_mb=2048 -timeout=25
      -artifact_prefix="$build/findings/${name}-" "${seeds[@]}")
  else
    echo "== $name: $seconds s"
    work="$build/corpus/$name"
    mkdir -p "$work"
    run=("$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25
      -print_final_stats=1 -artifact_prefix="$build/findings/${name}-" "$work" "${seeds[@]}")
  fi
  if ! "${run[@]}" 2>"$log"; then
    echo "!! $name found a fault; see $log and $build/findings/" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
  grep -E "^#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units" "$log" | tail -n 2 || true
done
exit $status
