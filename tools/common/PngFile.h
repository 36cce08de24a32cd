#pragma once
// The tools' one way to write a picture: a PNG file from plain pixels, so a tool that only
// computes its pixels needs no drawing library of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace tessera::tools {

// Pixels row by row from the top left, `channels` bytes each (3: RGB, 4: RGBA, straight alpha).
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes

    PixelImage(int w, int h, int c)
        : width(w),
          height(h),
          channels(c),
          pixels(std::size_t(w) * std::size_t(h) * std::size_t(c)) {}
    std::uint8_t* At(int x, int y) {
        return pixels.data() +
               (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels);
    }
};

// Writes `image` to `path`; on failure returns false and, when `error` is given, says why.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);

}  // namespace tessera::tools
