#!/usr/bin/env bash
# Installs what the browser build needs beyond the desktop's packages (scripts/setup.sh, which also
# adds the deb-src entries its libraries are built from): Emscripten, Chromium (the browser the
# tests drive) and the tools that prepare Debian's source packages. Idempotent: does nothing when
# all of it is there.
set -euo pipefail

PACKAGES=(emscripten chromium dpkg-dev tcl brotli gzip python3 python3-fonttools vorbis-tools
          imagemagick)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "web-setup: needs root or sudo to install packages" >&2
    exit 1
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with a node of its own (which conflicts with Debian's npm package): any npm will do.
command -v npm >/dev/null || missing+=(nodejs npm)
[ ${#missing[@]} -eq 0 ] && exit 0

# Another apt run may hold the dpkg lock for a while: wait and retry.
for attempt in 1 2 3 4 5 6; do
  if $SUDO apt-get update -qq && $SUDO env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "${missing[@]}"; then exit 0; fi
  echo "web-setup: apt-get failed (attempt $attempt), retrying in 10 s" >&2
  sleep 10
done
echo "web-setup: could not install ${missing[*]}" >&2
exit 1
