#!/usr/bin/env bash
# The test command: installs what is missing, checks the house rules (formatting and
# the shell scripts' lint), builds everything with warnings as errors and runs all tests,
# makes the Debian package from the same build tree and checks it, and replays every
# kept fuzz input under AddressSanitizer and UndefinedBehaviorSanitizer.
#   --sanitize   builds and tests with both sanitizers instead (no package)
#   --no-fuzz    leaves out the fuzz build and its replay
# A test that skips itself fails the command, as every test can run here (root starts the
# private print service, install-deps.sh provides the German locale); KAL_ALLOW_SKIPS=1
# only lists them, for machines that lack one of these. Random fuzzing is
# scripts/run-fuzz.sh SECONDS.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build="$repo/build-tests"
options=(-DKAL_WERROR=ON)
package=yes
fuzz=yes
allow_skips=${KAL_ALLOW_SKIPS:-0}
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build="$repo/build-sanitize"
      options+=(-DKAL_SANITIZE=ON -DKAL_BUILD_BENCHMARKS=OFF)
      package=no
      # Some tests cannot run under the address sanitizer and say so.
      allow_skips=1
      ;;
    --no-fuzz) fuzz=no ;;
    *) echo "usage: $0 [--sanitize] [--no-fuzz]" >&2; exit 2 ;;
  esac
done

"$repo/scripts/install-deps.sh"
"$repo/scripts/check-house.sh"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

log="$build/ctest.log"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" | tee "$log"
mapfile -t skipped < <(grep -E '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$log" || true)
if [ ${#skipped[@]} -gt 0 ]; then
  printf 'Skipped: %s\n' "${skipped[@]}" >&2
  if [ "$allow_skips" != 1 ]; then
    echo "run-tests: ${#skipped[@]} test(s) skipped themselves; every test must run here" >&2
    exit 1
  fi
fi

if [ "$package" = yes ]; then
  "$repo/scripts/make-package.sh" --from "$build"
fi
if [ "$fuzz" = yes ]; then
  "$repo/scripts/run-fuzz.sh" --replay
fi
