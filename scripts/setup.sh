#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, only those that are missing.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config ccache clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libpng-dev
  libsqlite3-dev libssl-dev nlohmann-json3-dev libdouble-conversion-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-comfortaa
  xvfb xauth xdotool openbox
  desktop-file-utils appstream help2man file dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "setup: cannot install as a normal user without sudo. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
install() {
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
# Another apt run may hold the dpkg lock for a while: wait and retry.
for attempt in 1 2 3 4 5 6; do
  if $SUDO apt-get update -qq && install; then exit 0; fi
  echo "setup: apt-get failed (attempt $attempt), retrying in 10 s" >&2
  sleep 10
done
echo "setup: could not install packages. Run by hand:" >&2
echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
exit 1
