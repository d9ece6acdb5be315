#!/usr/bin/env bash
# The house rules a machine can check, before anything is built: every C++ file is
# formatted by the pinned clang-format (scripts/format.sh --check), and every shell
# script passes shellcheck. Exits 1 with the findings when a rule is broken.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

status=0
if ! scripts/format.sh --check; then
  echo "check-house: C++ files are not formatted; scripts/format.sh formats them" >&2
  status=1
fi

mapfile -t scripts < <(git ls-files --cached --others --exclude-standard '*.sh' '.ci/*')
if ! shellcheck --external-sources "${scripts[@]}"; then
  echo "check-house: shellcheck found the problems above" >&2
  status=1
fi
exit $status
