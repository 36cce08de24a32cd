#!/usr/bin/env bash
# Formats every C++ file the repository tracks with .clang-format; with --check it changes nothing
# and fails, naming the files, when one is not formatted (the test command runs it that way).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    bad=$(grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' <<<"$out" | cut -d: -f1 | sort -u | tr '\n' ' ')
    echo "format: not formatted (run scripts/format.sh): ${bad:-$out}" >&2
    exit 1
  fi
  exit 0
fi
clang-format -i "${files[@]}"
