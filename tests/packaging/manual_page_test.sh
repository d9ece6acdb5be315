#!/usr/bin/env bash
# Every option that an edition's --help lists is described in its manual page and offered
# by the bash completion, and the manual page formats without a warning.
#   manual_page_test.sh PROGRAM MANUAL_PAGE COMPLETION
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
page=$2
completion=$3

# An option as a word of its own: not the end of "A5-Terminplaner", not the start of
# "--pdf-dir" when looking for "--pdf".
word() {
  printf '(^|[^[:alnum:]-])%s([^[:alnum:]-]|$)' "$1"
}

help=$("$program" --help)
mapfile -t options < <(grep -oE -- "$(word '--?[a-z][a-z0-9-]*')" <<<"$help" |
  grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u)
if [ ${#options[@]} -lt 5 ]; then
  echo "FAIL: --help of $program lists only ${#options[@]} options: ${options[*]}" >&2
  exit 1
fi

# The page as a reader sees it: formatted, no bold or underline, every line unbroken.
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
manual=$(preconv -e UTF-8 "$page" | groff -man -Tutf8 -P-cbu -rLL=2000n -ww 2>"$warnings")
if [ -s "$warnings" ]; then
  echo "FAIL: the manual page $page formats with warnings:" >&2
  cat "$warnings" >&2
  exit 1
fi
# Formatters that set an option's dashes as hyphens or minus signs.
manual=${manual//‐/-}
manual=${manual//−/-}

missing=0
for option in "${options[@]}"; do
  if ! grep -qE -- "$(word "$option")" <<<"$manual"; then
    echo "FAIL: $option (from --help of $program) is not in the manual page $page" >&2
    missing=1
  fi
  if ! grep -qE -- "$(word "$option")" "$completion"; then
    echo "FAIL: $option (from --help of $program) is not offered by the completion $completion" >&2
    missing=1
  fi
done
[ $missing -eq 0 ] || exit 1
echo "${#options[@]} options of $program in its manual page and the completion: ${options[*]}"
