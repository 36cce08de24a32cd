#!/usr/bin/env bash
# Builds every library the browser build links as a static wasm library, from Debian's own source
# packages, into a cache outside the build folder: $TESSERA_WEB_CACHE (default
# ~/.cache/tessera/web). The cache is keyed by the source package versions, the compiler, the
# flags and this script, so a second build and a clean clone skip straight to the game.
# Prints the prefix (include/, lib/, lib/cmake/) on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
SCRIPT="$PWD/scripts/web-libs.sh"
CHECKS="$PWD/scripts/web-checks"

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Debian's em++ finds acorn there
CACHE="${TESSERA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera/web}"
JOBS="${JOBS:-$(nproc)}"
# Small code first: the page's download is what a phone waits for.
CFLAGS_WEB="-Os"
CXXFLAGS_WEB="-Os -fwasm-exceptions"

# Source package -> what the game needs it for.
SOURCES=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libogg libvorbis libsdl2-mixer sqlite3 openssl
         double-conversion)

log() { echo "web-libs: $*" >&2; }
source scripts/debian-sources.sh

mapfile -t dsc_names < <(dsc_names_of "${SOURCES[@]}")
[ ${#dsc_names[@]} -eq ${#SOURCES[@]} ] || exit 1
KEY=$(libs_key "$SCRIPT" "$(emcc --version | head -1)|$CFLAGS_WEB|$CXXFLAGS_WEB" "${dsc_names[@]}")
PREFIX="$CACHE/libs-$KEY"
if [ -e "$PREFIX/.complete" ]; then
  log "cached: $PREFIX"
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work-$KEY"
DOWNLOADS="$CACHE/sources"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
started=$(date +%s)

# A configure check's answer depends only on the library's source, the compiler, the flags and
# the options, and each check is an emcc compile and link of its own (SDL2 alone runs some 250,
# several minutes of the cold build). So the answers found once are kept in
# scripts/web-checks/PACKAGE.cmake, stamped with all of those, and given to CMake as its initial
# cache while the stamp still matches; with any other stamp the checks run again and their new
# answers are written to $CACHE/checks/ to replace the kept ones.
checks_stamp() {  # checks_stamp PACKAGE [cmake args...]
  local s=$1
  shift
  echo "# configure answers for $(dsc_of "$s") | $(emcc --version | head -1) |" \
    "$(cmake --version | head -1) | $CFLAGS_WEB | $CXXFLAGS_WEB | ${*//"$PREFIX"/<prefix>}"
}
# The check modules' cached results, as an initial cache: every INTERNAL entry whose comment
# names a check (an empty value is a check that failed).
save_checks() {  # save_checks BUILD_DIR STAMP OUT
  mkdir -p "$(dirname "$3")"
  { echo "$2"
    awk '/^\/\/(Have |Test |CHECK_TYPE_SIZE|Result of TRY_)/ { doc = substr($0, 3); next }
         doc != "" && /^[A-Za-z0-9_]+:INTERNAL=/ {
           i = index($0, ":INTERNAL="); name = substr($0, 1, i - 1); value = substr($0, i + 10)
           gsub(/["\\]/, "\\&", value); gsub(/["\\]/, "\\&", doc)
           printf "set(%s \"%s\" CACHE INTERNAL \"%s\")\n", name, value, doc }
         { doc = "" }' "$1/CMakeCache.txt"; } >"$3"
}

cmake_lib() {  # cmake_lib PACKAGE SOURCE_DIR JOBS [cmake args...]
  local s=$1 src=$2 jobs=$3 stamp seed
  shift 3
  stamp=$(checks_stamp "$s" "$@")
  seed="$CHECKS/$s.cmake"
  local initial=()
  if [ -e "$seed" ] && [ "$(head -1 "$seed")" = "$stamp" ]; then
    initial=(-C "$seed")
  else
    echo "web-libs: no kept configure answers match for $s: running its checks" >&2
  fi
  emcmake cmake "${initial[@]}" -S "$src" -B "$src/_build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CXXFLAGS_WEB" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@"
  [ ${#initial[@]} -gt 0 ] || save_checks "$src/_build" "$stamp" "$CACHE/checks/$s.cmake"
  cmake --build "$src/_build" -j "$jobs"
  cmake --install "$src/_build"
}

build_zlib() {
  local d; d=$(unpack zlib)
  (cd "$d" && CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$PREFIX" &&
     emmake make -j "$JOBS" libz.a && emmake make install-libs install-headers 2>/dev/null ||
     { cp libz.a "$PREFIX/lib/" && cp zlib.h zconf.h "$PREFIX/include/"; })
}
build_libpng() {
  local d; d=$(unpack libpng1.6)
  cmake_lib libpng1.6 "$d" "$JOBS" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
build_freetype() {
  local d; d=$(unpack freetype)
  # PNG is what draws colour emoji strikes.
  cmake_lib freetype "$d" "$JOBS" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include"
}
build_sdl2() {
  local d; d=$(unpack libsdl2)
  cmake_lib libsdl2 "$d" "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}
build_sdl2_ttf() {
  local d; d=$(unpack libsdl2-ttf)
  cmake_lib libsdl2-ttf "$d" "$JOBS" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
}
build_libogg() {
  local d; d=$(unpack libogg)
  # check_type_size answers come back empty under this emcc: give wasm32's sizes.
  local sizes=() t
  for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 UINT64:8 U_INT64:8 \
           SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-D${t%%:*}_SIZE=${t##*:}" "-DHAVE_${t%%:*}_SIZE=TRUE")
  done
  cmake_lib libogg "$d" "$JOBS" -DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF "${sizes[@]}"
}
build_libvorbis() {
  local d; d=$(unpack libvorbis)
  cmake_lib libvorbis "$d" "$JOBS" -DOgg_DIR="$PREFIX/lib/cmake/Ogg" -DOGG_ROOT="$PREFIX" \
    -DOGG_INCLUDE_DIR="$PREFIX/include" -DOGG_LIBRARY="$PREFIX/lib/libogg.a"
}
build_sdl2_mixer() {
  local d; d=$(unpack libsdl2-mixer)
  # Its vorbisfile switch asks for a library loaded at run time whatever DEPS_SHARED says, and a
  # page loads none: every Ogg sound would fail to open.
  cmake_lib libsdl2-mixer "$d" "$JOBS" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DOgg_DIR="$PREFIX/lib/cmake/Ogg" -DVorbis_DIR="$PREFIX/lib/cmake/Vorbis"
}
build_sqlite3() {
  local d; d=$(unpack sqlite3)
  # The amalgamation is generated natively (it needs tclsh), then compiled for wasm.
  (cd "$d" && mkdir -p _native && cd _native && ../configure --disable-tcl >/dev/null &&
     make sqlite3.c >/dev/null &&
     emcc $CFLAGS_WEB -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
       -c sqlite3.c -o sqlite3.o && emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o &&
     cp sqlite3.h sqlite3ext.h "$PREFIX/include/")
}
build_openssl() {
  local d; d=$(unpack openssl)
  # Not under emconfigure: it would set CROSS_COMPILE and name the tools em-emcc.
  (cd "$d" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads \
       "${OPENSSL_LEFT_OUT[@]}" --prefix="$PREFIX" $CFLAGS_WEB >/dev/null &&
     make -j "$JOBS" build_generated >/dev/null && make -j "$JOBS" libcrypto.a >/dev/null &&
     cp libcrypto.a "$PREFIX/lib/" && cp -r include/openssl "$PREFIX/include/")
}
build_double_conversion() {
  local d; d=$(unpack double-conversion)
  cmake_lib double-conversion "$d" "$JOBS" -DBUILD_TESTING=OFF
}

run() {  # run NAME: one library, its output in its own log, the log's tail on failure
  local name=$1 t0; t0=$(date +%s)
  shift
  if ! "build_$name" "$@" >"$WORK/$name.log" 2>&1; then
    log "building $name failed; the end of $WORK/$name.log:"
    tail -40 "$WORK/$name.log" >&2
    return 1
  fi
  log "$name built in $(( $(date +%s) - t0 )) s"
}

# SDL2's configure is some 170 s of one compile at a time: it runs beside the rest.
run sdl2 2 & sdl_pid=$!
run zlib && run libpng && run freetype && run libogg && run libvorbis && run sqlite3 &&
  run openssl && run double_conversion || { kill $sdl_pid 2>/dev/null; exit 1; }
wait $sdl_pid
run sdl2_ttf && run sdl2_mixer

printf '%s\n' "${dsc_names[@]}" >"$PREFIX/SOURCES"
touch "$PREFIX/.complete"
rm -rf "$WORK"
log "all libraries built in $(( $(date +%s) - started )) s: $PREFIX"
echo "$PREFIX"
