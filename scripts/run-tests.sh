#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests with CTest.
# --sanitize builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build="$repo/build-tests"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$repo/build-sanitize"
  options+=(-DKAL_SANITIZE=ON -DKAL_BUILD_BENCHMARKS=OFF)
fi

"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
