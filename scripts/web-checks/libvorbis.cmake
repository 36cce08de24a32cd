# configure answers for libvorbis_1.3.7-1.dsc | emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 () | cmake version 3.25.1 | -Os | -Os -fwasm-exceptions | -DOgg_DIR=<prefix>/lib/cmake/Ogg -DOGG_ROOT=<prefix> -DOGG_INCLUDE_DIR=<prefix>/include -DOGG_LIBRARY=<prefix>/lib/libogg.a
set(HAVE_LIBM "1" CACHE INTERNAL "Have library m")
