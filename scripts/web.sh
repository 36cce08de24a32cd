#!/usr/bin/env bash
# Builds the browser version into build/web/site (serve it with scripts/web-serve.py): installs
# Emscripten and Chromium from Debian when missing, builds the libraries from Debian's source
# packages once (cached, see scripts/web-libs.sh), then the game with the same sources as the
# desktop build. The assets the native tools make (sounds, themes) come from a desktop build:
# TESSERA_WEB_ASSETS names its assets folder (default: build/release/assets, built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/web-setup.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
JOBS="${JOBS:-$(nproc)}"
export JOBS

PREFIX=$(scripts/web-libs.sh | tail -1)
ASSETS="${TESSERA_WEB_ASSETS:-}"
if [ -z "$ASSETS" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --target tessera_assets -j "$JOBS"
  ASSETS="$PWD/build/release/assets"
fi
mkdir -p build/web
/usr/bin/python3 scripts/web-assets.py "$ASSETS" build/web/data
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel -DTESSERA_WEB_PREFIX="$PREFIX" \
  -DTESSERA_WEB_DATA="$PWD/build/web/data" >/dev/null
cmake --build build/web -j "$JOBS"
echo "web: built $PWD/build/web/site (try it: scripts/web-serve.py)"
