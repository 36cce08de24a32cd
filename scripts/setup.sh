#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, only those that are missing, and
# a deb-src entry beside every configured deb one: the libraries the game links statically (and
# the browser build's) are built from Debian's own source packages.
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

SRC_LIST=/etc/apt/sources.list.d/tessera-deb-src.sources

# Every "Types: deb" stanza of the deb822 lists, again as deb-src; one-line lists likewise.
deb_src_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [ "$f" != "$SRC_LIST" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*\)$/deb-src \1/p' "$f"
  done
}
has_deb_src() {
  grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && has_deb_src && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "setup: needs root or sudo to install ${missing[*]:-nothing} and add deb-src entries." >&2
    echo "  As root: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
if ! has_deb_src; then
  entries=$(deb_src_entries)
  if [ -z "$entries" ]; then
    echo "setup: no deb entry found to mirror as deb-src" >&2
    exit 1
  fi
  if grep -q '^deb-src ' <<<"$entries"; then
    printf '%s\n' "$entries" | $SUDO tee /etc/apt/sources.list.d/tessera-deb-src.list >/dev/null
  else
    printf '%s\n' "$entries" | $SUDO tee "$SRC_LIST" >/dev/null
  fi
  echo "setup: added deb-src entries"
fi

[ ${#missing[@]} -gt 0 ] && echo "setup: installing ${missing[*]}"
install() {
  [ ${#missing[@]} -eq 0 ] ||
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
