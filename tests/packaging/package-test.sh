#!/usr/bin/env bash
# Makes the Debian package of the build tree with CPack, checks its control data and contents,
# then extracts it into a temporary root and plays level 1 from there.
# Usage: package-test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package is made of the tree as it stands. Left to itself, CPack first builds the project
# (a Makefile project's "preinstall" target), and on a tree older than its sources that relinks
# the game and the test binaries while the other tests are starting them; a Ninja project has no
# such step, and the generator is all CPack takes from it.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" -D CPACK_CMAKE_GENERATOR=Ninja \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/tessera_"$version"_*.deb)
fail() { echo "FAIL: $*"; exit 1; }
! grep -q preinstall "$work/cpack.log" || fail "making the package built the tree: $(cat "$work/cpack.log")"

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessera ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
for dependency in libc6 libsdl2-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 \
  libsqlite3-0 fonts-comfortaa fonts-noto-color-emoji; do
  grep -Eq "(^|, )$dependency( |,|$)" <<<"$(field Depends)" || fail "no dependency on $dependency"
done
# Nothing runs as root at install or removal: the control archive holds control data alone.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | xargs)
[ "$control" = "control md5sums" ] || fail "control archive holds: $control"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/tessera ./usr/share/tessera/Level.json ./usr/share/tessera/icon.png \
  ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/man/man6/tessera.6.gz ./usr/share/icons/hicolor/512x512/apps/$id.png \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
  grep -qxF "$file" <<<"$contents" || fail "$file not in the package"
done
# Only the game's own files: nothing from the build's tools, tests or benchmarks, nor the build
# system's files that share the assets' folder.
strays=$(grep -E '^\./usr/(bin/.+|lib|include)|/(CMakeFiles/|Makefile$|[^/]+\.(cmake|stamp)$)' \
  <<<"$contents" | grep -vxF ./usr/bin/tessera || true)
[ -z "$strays" ] || fail "stray files: $strays"

dpkg -x "$deb" "$work/root"
"$here/play-level-one.sh" "$work/root/usr/bin/tessera" "$work/save" "$work/root/usr/share/tessera"
echo "$info" | grep -E ' size |Installed-Size'
