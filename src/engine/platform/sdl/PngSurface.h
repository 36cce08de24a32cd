#pragma once
// PNG files to and from SDL surfaces, on libpng alone: the game reads no other picture format,
// so it loads no library for the others. Null / false with `error` set when the file cannot be
// read or written.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// A picture comes back with 32 bits a pixel, B, G, R and alpha in memory (ARGB8888 when
// little-endian), or padding for alpha when it is opaque (XRGB8888). The caller frees it.
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error);
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
