# The window build's SDL2_mixer reads WAV alone, built from Debian's source by
# scripts/desktop-libs.sh (cached outside the build folder, so only the first configure of a
# machine builds it). Debian's shared one loads decoders for formats the game never ships.
# Without the source package (no network, no deb-src entry) the shared one is linked instead.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/desktop-libs.sh
  OUTPUT_VARIABLE desktop_libs RESULT_VARIABLE desktop_libs_result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(desktop_libs_result EQUAL 0 AND EXISTS ${desktop_libs}/.complete)
  add_library(SDL2_mixer::SDL2_mixer STATIC IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
    IMPORTED_LOCATION ${desktop_libs}/lib/libSDL2_mixer.a
    INTERFACE_INCLUDE_DIRECTORIES ${desktop_libs}/include/SDL2 INTERFACE_LINK_LIBRARIES SDL2::SDL2)
else()
  message(WARNING "The WAV-only SDL2_mixer could not be built (scripts/desktop-libs.sh): "
    "linking Debian's shared one, which loads every format's decoder at start")
  find_package(SDL2_mixer REQUIRED CONFIG)
endif()
