#!/usr/bin/env bash
# Installs what is missing, checks that the C++ is formatted, builds everything with AddressSanitizer
# and UndefinedBehaviorSanitizer, runs every test, then a short smoke of every fuzz target.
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
