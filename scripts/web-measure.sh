#!/usr/bin/env bash
# Prints the browser build's figures (the README's): download sizes, start times cold and warm,
# memory, the CPU of a still page and frame times while tiles fly. Needs scripts/web.sh first.
# RUNS=N repeats the start-up loads (default 3). `--startup [SITE...]` measures only the steps of
# the start, of each built site folder (default build/web/site), interleaved round by round.
# `--profile [SITE]` prints where a cold start's main thread spends its time until the first
# frame (readable function names need the game linked with --profiling-funcs).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -e build/web/site/index.html ] || { echo "web-measure: build the page first: scripts/web.sh" >&2; exit 1; }
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node tests/web/measure.mjs "$@"
