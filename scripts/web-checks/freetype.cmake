# configure answers for freetype_2.12.1+dfsg-5+deb12u4.dsc | emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 () | cmake version 3.25.1 | -Os | -Os -fwasm-exceptions | -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DZLIB_LIBRARY=<prefix>/lib/libz.a -DZLIB_INCLUDE_DIR=<prefix>/include -DPNG_LIBRARY=<prefix>/lib/libpng16.a -DPNG_PNG_INCLUDE_DIR=<prefix>/include
set(HAVE_FCNTL_H "1" CACHE INTERNAL "Have include fcntl.h")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "Have include unistd.h")
