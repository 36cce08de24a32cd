#pragma once
// PNG files to and from SDL surfaces, on libpng alone: the game reads no other picture format,
// so it loads no library for the others. Null / false with `error` set when the file cannot be
// read or written.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// An opaque picture comes back as RGB24, any other as RGBA32. The caller frees the surface.
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error);
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
