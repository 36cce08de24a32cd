// Paints the game's icon from its own art: tessera_iconmaker SCENE.json SKINS.json OUT NAME
// draws the tile of the scene settings with the first skin's picture and writes
// OUT/hicolor/SIZExSIZE/apps/NAME.png for every size desktops ask for, OUT/hicolor/scalable/
// apps/NAME.svg and OUT/window.png (the window's own icon). Exit code 0 on success, 1 when a
// file cannot be read or written, 2 on bad arguments.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "IconPainter.h"

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowIconSize = 128;

std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!in || json.is_discarded()) {
        std::fprintf(stderr, "tessera_iconmaker: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return json;
}

float At(const nlohmann::json& list, size_t i, float fallback) {
    return list.is_array() && i < list.size() && list[i].is_number() ? list[i].get<float>()
                                                                     : fallback;
}

std::vector<tessera::tools::IconPart> TileParts(const nlohmann::json& scene) {
    std::vector<tessera::tools::IconPart> parts;
    for (const auto& p : scene["Tile"]["parts"]) {
        tessera::tools::IconPart part;
        const auto& color = p.value("color", nlohmann::json::array());
        part.r = At(color, 0, 1);
        part.g = At(color, 1, 1);
        part.b = At(color, 2, 1);
        part.a = At(color, 3, 1);
        part.cornerRadius = p.value("cornerRadius", 0.0f);
        const auto& size = p.value("size", nlohmann::json::array());
        part.width = At(size, 0, 1);
        part.height = At(size, 1, 1);
        const auto& offset = p.value("offset", nlohmann::json::array());
        part.x = At(offset, 0, 0);
        part.y = At(offset, 1, 0);
        part.order = p.value("order", 0);
        part.picture = p.value("picture", false);
        parts.push_back(part);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return parts;
}

bool Save(SDL_Surface* surface, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::string PngBytes(SDL_Surface* surface) {
    SDL_RWops* memory = SDL_AllocRW();
    std::string bytes;
    // A growable memory stream: IMG_SavePNG_RW writes through the callbacks.
    memory->hidden.unknown.data1 = &bytes;
    memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    memory->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    memory->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    memory->size = [](SDL_RWops*) -> Sint64 { return -1; };
    memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    if (IMG_SavePNG_RW(surface, memory, 1) != 0) return {};
    return bytes;
}

int Paint(const nlohmann::json& scene, const nlohmann::json& skins,
          const std::filesystem::path& out, const std::string& name) {
    std::string picture;
    if (skins["items"].is_array() && !skins["items"].empty())
        picture = skins["items"][0].value("sprite", "");
    TTF_Font* font = TTF_OpenFont(kEmojiFont, 109);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", kEmojiFont, TTF_GetError());
        return 1;
    }
    SDL_Surface* rendered = picture.empty() ? nullptr
                                            : TTF_RenderUTF8_Blended(font, picture.c_str(),
                                                                     SDL_Color{255, 255, 255, 255});
    SDL_Surface* glyph =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    TTF_CloseFont(font);
    if (!glyph) {
        std::fprintf(stderr, "tessera_iconmaker: cannot draw the picture '%s'\n", picture.c_str());
        return 1;
    }
    const tessera::tools::IconDesign design{TileParts(scene), glyph};
    bool ok = true;
    for (int size : kSizes) {
        SDL_Surface* icon = tessera::tools::PaintIcon(design, size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ok = Save(icon, out / "hicolor" / folder / "apps" / (name + ".png")) && ok;
        if (size == kWindowIconSize) ok = Save(icon, out / "window.png") && ok;
        SDL_FreeSurface(icon);
    }
    const std::filesystem::path svgPath = out / "hicolor" / "scalable" / "apps" / (name + ".svg");
    std::error_code error;
    std::filesystem::create_directories(svgPath.parent_path(), error);
    std::ofstream svg(svgPath);
    svg << tessera::tools::IconSvg(design, PngBytes(glyph));
    ok = static_cast<bool>(svg) && ok;
    SDL_FreeSurface(glyph);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tessera_iconmaker SCENE.json SKINS.json OUT NAME\n");
        return 2;
    }
    const auto scene = ReadJson(argv[1]);
    const auto skins = ReadJson(argv[2]);
    if (!scene || !skins) return 1;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    const int result = Paint(*scene, *skins, argv[3], argv[4]);
    TTF_Quit();
    SDL_Quit();
    return result;
}
