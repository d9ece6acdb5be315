#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests with CTest, then makes
# the Debian package from the same build tree and checks it (scripts/make-package.sh).
# --sanitize builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer, and
# makes no package of the instrumented programs.
# Then every fuzz target runs for KAL_FUZZ_SECONDS (20) seconds under both sanitizers;
# KAL_FUZZ_SECONDS=0 leaves them out.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build="$repo/build-tests"
options=()
package=yes
if [ "${1:-}" = "--sanitize" ]; then
  build="$repo/build-sanitize"
  options+=(-DKAL_SANITIZE=ON -DKAL_BUILD_BENCHMARKS=OFF)
  package=no
fi

"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
if [ "$package" = yes ]; then
  "$repo/scripts/make-package.sh" --from "$build"
fi

fuzz_seconds=${KAL_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  "$repo/scripts/run-fuzz.sh" "$fuzz_seconds"
fi
