#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target tessera tessera_assets -j "$(nproc)"
exec build/release/tessera "$@"
