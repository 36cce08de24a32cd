#pragma once
// Plain pixels, the picture type every tool draws into and the seam to the drawing libraries
// reads and writes.
#include <cstdint>
#include <vector>

namespace tessera::tools {

// A colour of 0..255 channels, straight alpha.
struct PixelColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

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
    std::uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }

  private:
    std::size_t Offset(int x, int y) const {
        return (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels);
    }
};

}  // namespace tessera::tools
