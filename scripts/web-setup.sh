#!/usr/bin/env bash
# Installs what the browser build needs beyond the desktop's packages: Emscripten, Chromium (the
# browser the tests drive), the tools that unpack and prepare Debian's source packages, and a
# deb-src entry beside every configured deb one so the libraries can be built from Debian's own
# sources. Idempotent: does nothing when all of it is there.
set -euo pipefail

PACKAGES=(emscripten chromium dpkg-dev tcl brotli gzip python3 python3-fonttools vorbis-tools
          imagemagick)
SRC_LIST=/etc/apt/sources.list.d/tessera-deb-src.sources

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "web-setup: needs root or sudo to install packages and add deb-src entries" >&2
    exit 1
  fi
fi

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

changed=0
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entries=$(deb_src_entries)
  if [ -z "$entries" ]; then
    echo "web-setup: no deb entry found to mirror as deb-src" >&2
    exit 1
  fi
  if grep -q '^deb-src ' <<<"$entries"; then
    printf '%s\n' "$entries" | $SUDO tee /etc/apt/sources.list.d/tessera-deb-src.list >/dev/null
  else
    printf '%s\n' "$entries" | $SUDO tee "$SRC_LIST" >/dev/null
  fi
  echo "web-setup: added deb-src entries"
  changed=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with a node of its own (which conflicts with Debian's npm package): any npm will do.
command -v npm >/dev/null || missing+=(nodejs npm)
[ ${#missing[@]} -eq 0 ] && [ $changed -eq 0 ] && exit 0

# Another apt run may hold the dpkg lock for a while: wait and retry.
for attempt in 1 2 3 4 5 6; do
  if $SUDO apt-get update -qq && { [ ${#missing[@]} -eq 0 ] || $SUDO env \
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; }
  then exit 0; fi
  echo "web-setup: apt-get failed (attempt $attempt), retrying in 10 s" >&2
  sleep 10
done
echo "web-setup: could not install ${missing[*]}" >&2
exit 1
