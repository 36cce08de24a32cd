# The browser build's libraries: the static wasm builds that scripts/web-libs.sh made from
# Debian's source packages under TESSERA_WEB_PREFIX, as the same targets the desktop build links.
if(NOT TESSERA_WEB_PREFIX OR NOT EXISTS ${TESSERA_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "Set TESSERA_WEB_PREFIX to the libraries scripts/web-libs.sh builds")
endif()
set(WEB_LIBS ${TESSERA_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${TESSERA_WEB_PREFIX}/include)

function(tessera_web_library target file)
  cmake_parse_arguments(ARG "" "" "INCLUDES;DEPS" ${ARGN})
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${WEB_LIBS}/${file})
  if(ARG_INCLUDES)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_DEPS)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_DEPS}")
  endif()
endfunction()

tessera_web_library(web::z libz.a INCLUDES ${WEB_INCLUDE})
tessera_web_library(PNG::PNG libpng16.a DEPS web::z)
tessera_web_library(web::freetype libfreetype.a DEPS PNG::PNG)
tessera_web_library(web::ogg libogg.a)
tessera_web_library(web::vorbis libvorbis.a DEPS web::ogg)
tessera_web_library(web::vorbisfile libvorbisfile.a DEPS web::vorbis)
tessera_web_library(SDL2::SDL2 libSDL2.a INCLUDES ${WEB_INCLUDE}/SDL2)
tessera_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a DEPS SDL2::SDL2 web::freetype)
tessera_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a DEPS SDL2::SDL2 web::vorbisfile)
tessera_web_library(SQLite::SQLite3 libsqlite3.a INCLUDES ${WEB_INCLUDE})
tessera_web_library(OpenSSL::Crypto libcrypto.a INCLUDES ${WEB_INCLUDE})
tessera_web_library(double-conversion::double-conversion libdouble-conversion.a
  INCLUDES ${WEB_INCLUDE})

# nlohmann-json is headers only: the same Debian headers the desktop build uses, copied next to
# the build so the compiler does not search the host's /usr/include.
find_path(NLOHMANN_JSON_HOST_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH REQUIRED)
file(COPY ${NLOHMANN_JSON_HOST_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-include)

# Exceptions are off by default in this Emscripten (a throw would end the program even inside a
# try): the browser's own wasm exceptions, everywhere.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Debian's em++ finds its JavaScript tools' modules only through NODE_PATH: set for every link,
# so a plain `cmake --build` works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
