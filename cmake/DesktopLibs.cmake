# The window build's SDL2_mixer (WAV alone) and libcrypto (the few algorithms the game uses),
# built from Debian's source by scripts/desktop-libs.sh and linked statically; cached outside the
# build folder, so only the first configure of a machine builds them. Debian's shared ones load
# decoders and algorithms the game never uses. Without the source packages (no network, no
# deb-src entry) the shared ones are linked instead.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/desktop-libs.sh
  OUTPUT_VARIABLE desktop_libs RESULT_VARIABLE desktop_libs_result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(desktop_libs_result EQUAL 0 AND EXISTS ${desktop_libs}/.complete)
  add_library(SDL2_mixer::SDL2_mixer STATIC IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
    IMPORTED_LOCATION ${desktop_libs}/lib/libSDL2_mixer.a
    INTERFACE_INCLUDE_DIRECTORIES ${desktop_libs}/include/SDL2 INTERFACE_LINK_LIBRARIES SDL2::SDL2)
  add_library(OpenSSL::Crypto STATIC IMPORTED)
  set_target_properties(OpenSSL::Crypto PROPERTIES
    IMPORTED_LOCATION ${desktop_libs}/lib/libcrypto.a
    INTERFACE_INCLUDE_DIRECTORIES ${desktop_libs}/include
    INTERFACE_LINK_LIBRARIES Threads::Threads)
else()
  message(WARNING "The game's own SDL2_mixer and libcrypto could not be built "
    "(scripts/desktop-libs.sh): linking Debian's shared ones, which load every format's decoder "
    "and every algorithm at start")
  find_package(SDL2_mixer REQUIRED CONFIG)
  find_package(OpenSSL 3 REQUIRED)
endif()
