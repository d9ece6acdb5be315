#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz and runs each for SECONDS seconds (default 20) on its seed corpus.
# New inputs that find new coverage go to build-fuzz/corpus/<target>/, not into the
# repository; a crash leaves its input in build-fuzz/findings/ and ends with status 1.
#   scripts/run-fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build="$repo/build-fuzz"
compiler=${KAL_FUZZ_CXX:-clang++-14}

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DKAL_FUZZ=ON -DKAL_BUILD_TESTS=OFF -DKAL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j"${KAL_FUZZ_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$repo"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    [ -x "$build/fuzz/${name}_fuzz" ] && targets+=("$name")
  done
fi

mkdir -p "$build/findings"
status=0
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  seeds="$repo/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=
  echo "== $name: $seconds s"
  # The sanitizers stop at the first fault; libFuzzer keeps the input that caused it.
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
      -print_final_stats=1 -artifact_prefix="$build/findings/${name}-" "$work" $seeds 2>"$build/$name.log"; then
    echo "!! $name found a fault; see $build/$name.log and $build/findings/" >&2
    tail -n 40 "$build/$name.log" >&2
    status=1
  fi
  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units" "$build/$name.log" | tail -n 2 || true
done
exit $status
