#!/usr/bin/env bash
# Tests the browser build (build/web/site, made by scripts/web.sh) in Debian's Chromium, driven by
# playwright-core from npm (it downloads no browser). Screenshots land in build/web/test-output.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -e build/web/site/index.html ]; then
  echo "web-test: no page in build/web/site; build it with scripts/web.sh" >&2
  exit 1
fi
# The installed package is reused while the lock file is unchanged.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
cd tests/web
# One "ok" or "not ok" line a test (TAP).
exec node --test --test-concurrency=1 --test-reporter=tap "$@" ./*.test.mjs
