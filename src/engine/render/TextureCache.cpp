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

TextureId TextureCache::Lookup(std::unordered_map<std::string, TextureId>& cache,
                               const std::string& key, const std::function<TextureId()>& make,
                               const char* kind) {
    if (key.empty()) return {};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const TextureId id = make();
    if (!id) log_.Warning(std::string("UI: cannot make ") + kind + " '" + key + "'");
    cache.emplace(key, id);
    return id;
}

}  // namespace engine
