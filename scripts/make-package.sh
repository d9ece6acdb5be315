#!/usr/bin/env bash
# Builds the Debian package of both editions and checks it (scripts/check-package.sh).
#   scripts/make-package.sh               a release: a clean Release build in build-package
#   scripts/make-package.sh --from BUILD  packages the build tree BUILD as it is (the test
#                                         command uses its own tree instead of a third build)
# The build's output goes to standard error; the last line on standard output is the path
# of the .deb.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--from" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 [--from BUILD]" >&2; exit 2; }
  build=$(cd "$2" && pwd)
else
  [ $# -eq 0 ] || { echo "usage: $0 [--from BUILD]" >&2; exit 2; }
  build="$repo/build-package"
  "$repo/scripts/install-deps.sh" >&2
  rm -rf "$build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAL_BUILD_TESTS=OFF \
    -DKAL_BUILD_BENCHMARKS=OFF >&2
  cmake --build "$build" -j"$(nproc)" >&2
fi

# Only the package of this run is left in the folder, so it is the one .deb there.
rm -rf "$build/package"
(cd "$build" && cpack -G DEB) >&2
debs=("$build"/package/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "make-package: cpack made no single .deb in $build/package" >&2
  exit 1
fi
"$repo/scripts/check-package.sh" "${debs[0]}" >&2
echo "${debs[0]}"
