#pragma once
// Textures that widgets and sprites name by emoji or by file, each made once through the
// renderer and kept for the renderer's lifetime. A name that cannot be made is logged once and
// reads as no texture.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextureCache {
  public:
    TextureCache(Renderer& renderer, Log& log) : renderer_(renderer), log_(log) {}

    // How a file name becomes a texture (for example a PNG under the assets folder). Without one,
    // file names are passed to Renderer::LoadTexture as they are.
    void SetFileLoader(std::function<TextureId(const std::string& name)> loader) {
        fileLoader_ = std::move(loader);
    }

    TextureId Emoji(const std::string& utf8);
    TextureId File(const std::string& name);
    // A texture painted by code: `paint` gives width x height RGBA8 pixels (as
    // Renderer::CreateTexture takes them) the first time `name` is asked for.
    TextureId Painted(const std::string& name, int width, int height,
                      const std::function<std::vector<uint32_t>()>& paint);

  private:
    TextureId Lookup(std::unordered_map<std::string, TextureId>& cache, const std::string& key,
                     const std::function<TextureId()>& make, const char* kind);

    Renderer& renderer_;
    Log& log_;
    std::function<TextureId(const std::string&)> fileLoader_;
    std::unordered_map<std::string, TextureId> emoji_;
    std::unordered_map<std::string, TextureId> files_;
    std::unordered_map<std::string, TextureId> painted_;
};

}  // namespace engine
