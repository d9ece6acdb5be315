#!/usr/bin/env bash
# Installs what is missing, builds both editions and prints the bundled example calendar
# (a wall calendar, both sheets) into Beispielkalender.pdf in the current directory.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build="$repo/build"

"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target morvanta quendra

"$build/app/morvanta" --export Beispielkalender.pdf "$repo/examples/beispiel.kal"
echo "Der Beispielkalender steht in $(pwd)/Beispielkalender.pdf"
