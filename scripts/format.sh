#!/usr/bin/env bash
# Formats every C++ file of the repository in the one house style (.clang-format).
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  list the files that are not formatted, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cxx')
if [ "${1:-}" = "--check" ]; then
  "$formatter" --dry-run --Werror "${files[@]}"
else
  "$formatter" -i "${files[@]}"
fi
