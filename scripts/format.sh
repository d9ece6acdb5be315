#!/usr/bin/env bash
# Formats every C++ file of the repository in the one house style (.clang-format), with
# the clang-format of Debian's clang 14, so that every machine formats alike.
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  list the files that are not formatted, exit 1 if any
# New files that git does not track yet are included, ignored ones are not.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format-14}
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.cxx')
if [ "${1:-}" = "--check" ]; then
  "$formatter" --dry-run --Werror "${files[@]}"
else
  "$formatter" -i "${files[@]}"
fi
