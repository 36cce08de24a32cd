#include "engine/platform/headless/NullRenderer.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Counts code points as the text renderer reads them (a malformed byte is one replacement
// character), so accented, emoji and damaged text are estimated like ASCII.
size_t CodePoints(std::string_view utf8) {
    size_t count = 0;
    for (size_t at = 0; at < utf8.size(); ++count) utf8::NextCodePoint(utf8, at);
    return count;
}

// Reads the size from a PNG's header so layouts that depend on picture sizes match the window
// build; nothing else of the file is decoded.
std::optional<Vec2> PngSize(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
    auto be32 = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace

Vec2 NullRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    return {static_cast<float>(CodePoints(utf8)) * kCharWidth * style.size, style.size};
}

TextureId NullRenderer::LoadTexture(const std::filesystem::path& png) {
    const std::optional<Vec2> size = PngSize(png);
    if (!size) {
        log_.Warning("Renderer: cannot load texture " + png.string() + ": not a PNG");
        return {};
    }
    return Add(*size);
}

TextureId NullRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return {};
    return Add({static_cast<float>(width), static_cast<float>(height)});
}

TextureId NullRenderer::RenderEmoji(std::string_view utf8) {
    if (utf8.empty()) return {};
    return Add(kEmojiSize);
}

Vec2 NullRenderer::TextureSize(TextureId texture) const {
    if (!texture || texture.id > textureSizes_.size()) return {};
    return textureSizes_[texture.id - 1];
}

TextureId NullRenderer::Add(Vec2 size) {
    textureSizes_.push_back(size);
    return {static_cast<uint32_t>(textureSizes_.size())};
}

}  // namespace engine
