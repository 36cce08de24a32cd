#pragma once
// The tools' one way to write a picture: a PNG from plain pixels, so a tool that only computes
// its pixels needs no drawing library of its own.
#include <optional>
#include <string>

#include "PixelImage.h"

namespace tessera::tools {

// The PNG file bytes of `image`; none on failure, and then `error` (when given) says why.
std::optional<std::string> EncodePng(const PixelImage& image, std::string* error = nullptr);

// Writes `image` to `path`; on failure returns false and, when `error` is given, says why.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);

}  // namespace tessera::tools
