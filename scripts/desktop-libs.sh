#!/usr/bin/env bash
# Builds the libraries the window build links statically, from Debian's own source packages, into
# a cache outside the build folder: $TESSERA_DESKTOP_CACHE (default ~/.cache/tessera/desktop),
# keyed like the page's libraries (scripts/web-libs.sh) by the source package versions, the
# compiler, the flags and the scripts. CMake runs it when it configures the game.
# Prints the prefix (include/, lib/) on its last line.
#
# - SDL2_mixer reading WAV alone, the one format of the game's sounds: Debian's shared library
#   links the FLAC, MOD, MP3, MIDI (FluidSynth, with GLib, JACK and readline), Opus and Vorbis
#   decoders: fourteen more libraries loaded at every start, 2.4 MiB of the game's memory.
# - libcrypto with the few algorithms the game uses (scripts/debian-sources.sh): Debian's shared
#   one has 1.4 MiB of its pages in memory while the game plays.
set -euo pipefail
cd "$(dirname "$0")/.."
SCRIPT="$PWD/scripts/desktop-libs.sh"
CACHE="${TESSERA_DESKTOP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera/desktop}"
CC="${CC:-cc}"
JOBS="${JOBS:-4}"
CFLAGS_DESKTOP="-O2"
MIXER_OPTIONS=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON)
SOURCES=(libsdl2-mixer openssl)

log() { echo "desktop-libs: $*" >&2; }
source scripts/debian-sources.sh

mkdir -p "$CACHE"
# Several builds of one machine configure at once: one builds, the others wait for its result.
exec 9>"$CACHE/.lock"
flock 9

mapfile -t dsc_names < <(dsc_names_of "${SOURCES[@]}")
[ ${#dsc_names[@]} -eq ${#SOURCES[@]} ] || exit 1
KEY=$(libs_key "$SCRIPT" "$("$CC" --version | head -1)|$CFLAGS_DESKTOP" "${dsc_names[@]}")
PREFIX="$CACHE/libs-$KEY"
if [ -e "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work-$KEY"
DOWNLOADS="$CACHE/sources"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/lib" "$PREFIX/include"

build_sdl2_mixer() {
  local d; d=$(unpack libsdl2-mixer)
  CC="$CC" cmake -S "$d" -B "$d/_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$CFLAGS_DESKTOP" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "${MIXER_OPTIONS[@]}" &&
    cmake --build "$d/_build" -j "$JOBS" && cmake --install "$d/_build"
}
build_openssl() {
  local d; d=$(unpack openssl)
  (cd "$d" && CC="$CC" ./Configure "${OPENSSL_LEFT_OUT[@]}" --prefix="$PREFIX" -fPIC \
       $CFLAGS_DESKTOP && make -j "$JOBS" build_generated && make -j "$JOBS" libcrypto.a &&
     cp libcrypto.a "$PREFIX/lib/" && cp -r include/openssl "$PREFIX/include/")
}

for name in sdl2_mixer openssl; do
  if ! "build_$name" >"$WORK/$name.log" 2>&1; then
    log "building $name failed; the end of $WORK/$name.log:"
    tail -40 "$WORK/$name.log" >&2
    exit 1
  fi
done
printf '%s\n' "${dsc_names[@]}" >"$PREFIX/SOURCES"
touch "$PREFIX/.complete"
rm -rf "$WORK"
log "built: $PREFIX"
echo "$PREFIX"
