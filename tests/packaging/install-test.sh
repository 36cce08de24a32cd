#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks that every desktop file is in its
# place, and starts the installed game from there.
# Usage: install-test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3
here=$(dirname "$0")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
missing=0
for file in bin/tessera share/tessera/Level.json share/tessera/icon.png \
  share/tessera/Sounds/music_bg.wav share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/man/man6/tessera.6.gz \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$root/usr/$file" ] || { echo "FAIL: $file not installed"; missing=1; }
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    { echo "FAIL: no ${size}x${size} icon"; missing=1; }
done
[ $missing -eq 0 ] || exit 1

[ "$("$root/usr/bin/tessera" --version)" = "tessera $version" ] ||
  { echo "FAIL: --version says '$("$root/usr/bin/tessera" --version)'"; exit 1; }
# The man page is the game's --help: its version, its options, its driver commands.
man=$(zcat "$share/man/man6/tessera.6.gz")
for text in '.TH TESSERA "6"' "tessera $version" 'data\-dir' 'screenshot FILE'; do
  grep -qF -- "$text" <<<"$man" || { echo "FAIL: man page lacks '$text'"; exit 1; }
done
"$here/play-level-one.sh" "$root/usr/bin/tessera" "$root/save" "$share/tessera"
