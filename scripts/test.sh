#!/usr/bin/env bash
# Installs what is missing, checks that the C++ is formatted, builds everything with AddressSanitizer
# and UndefinedBehaviorSanitizer, runs every test and a short smoke of every fuzz target; then builds
# the browser version and tests it in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/format.sh --check
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Asan >/dev/null
cmake --build build/asan -j "$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
# Each libFuzzer target for a few seconds from its corpus (clang build in build/fuzz): a parser
# that crashes on an input it once survived fails the run.
scripts/fuzz.sh --seconds 4

# The browser build uses the sounds and themes the desktop build just made; its libraries come
# from a cache after the first run (scripts/web-libs.sh).
TESSERA_WEB_ASSETS=build/asan/assets scripts/web.sh
scripts/web-test.sh
