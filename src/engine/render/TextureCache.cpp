/*
 * Emoji, files and painted pictures each have their own map but share one Lookup, which returns
 * the stored texture or runs the caller's maker and stores the result.
 */
#include "engine/render/TextureCache.h"

namespace engine {

TextureId TextureCache::Emoji(const std::string& utf8) {
    return Lookup(
        emoji_, utf8, [&] { return renderer_.RenderEmoji(utf8); }, "emoji");
}

TextureId TextureCache::File(const std::string& name) {
    return Lookup(
        files_, name, [&] { return fileLoader_ ? fileLoader_(name) : renderer_.LoadTexture(name); },
        "texture");
}

// The name alone is the key: a later call with another size or painter still gets the first
// texture.
TextureId TextureCache::Painted(const std::string& name, int width, int height,
                                const std::function<std::vector<uint32_t>()>& paint) {
    return Lookup(
        painted_, name,
        [&]() -> TextureId {
            const std::vector<uint32_t> pixels = paint();
            // CreateTexture receives a bare pointer, so the length is checked here: 64 x 64 needs
            // exactly 4096 pixels.
            if (width <= 0 || height <= 0 ||
                pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
                return {};
            return renderer_.CreateTexture(width, height, pixels.data());
        },
        "painted texture");
}

TextureId TextureCache::Lookup(std::unordered_map<std::string, TextureId>& cache,
                               const std::string& key, const std::function<TextureId()>& make,
                               const char* kind) {
    if (key.empty()) return {};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const TextureId id = make();
    if (!id) log_.Warning(std::string("UI: cannot make ") + kind + " '" + key + "'");
    // An empty id is stored too, which stops a failed name from being made and logged again.
    cache.emplace(key, id);
    return id;
}

}  // namespace engine
