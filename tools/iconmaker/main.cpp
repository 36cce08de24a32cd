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
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "IconPainter.h"
#include "board/TileLook.h"
#include "data/SkinDatas.h"
#include "engine/data/Json.h"

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowIconSize = 128;

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        std::fprintf(stderr, "tessera_iconmaker: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    return text;
}

// The tile as the game reads it from the scene settings' "Tile" section, so the icon is drawn
// from exactly the look the players get.
std::optional<std::vector<tessera::tools::IconPart>> TileParts(const std::string& path) {
    const auto text = ReadText(path);
    if (!text) return std::nullopt;
    std::string problem = "no Tile section";
    const auto scene = engine::ParseJson(*text, &problem);
    tessera::TileLook look;
    if (!scene || !scene->contains("Tile") || !engine::FromJson((*scene)["Tile"], look, &problem)) {
        std::fprintf(stderr, "%s: not scene settings with a tile look: %s\n", path.c_str(),
                     problem.c_str());
        return std::nullopt;
    }
    std::vector<tessera::tools::IconPart> parts;
    for (const tessera::TilePartLook& p : look.parts) {
        tessera::tools::IconPart part;
        part.r = p.color.r;
        part.g = p.color.g;
        part.b = p.color.b;
        part.a = p.color.a;
        part.cornerRadius = p.cornerRadius;
        part.width = p.size.x;
        part.height = p.size.y;
        part.x = p.offset.x;
        part.y = p.offset.y;
        part.order = p.order;
        part.picture = p.picture;
        parts.push_back(part);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return parts;
}

// The first skin's thumbnail picture, read as the game reads the skins catalogue.
std::optional<std::string> SkinPicture(const std::string& path) {
    const auto text = ReadText(path);
    if (!text) return std::nullopt;
    tessera::SkinDatas skins;
    std::string problem;
    if (!engine::FromJsonText(*text, skins, &problem)) {
        std::fprintf(stderr, "%s: not a skins catalogue: %s\n", path.c_str(), problem.c_str());
        return std::nullopt;
    }
    return skins.items.empty() ? std::string() : skins.items.front().sprite;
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

int Paint(const std::vector<tessera::tools::IconPart>& parts, const std::string& picture,
          const std::filesystem::path& out, const std::string& name) {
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
    const tessera::tools::IconDesign design{parts, glyph};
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
    const auto parts = TileParts(argv[1]);
    const auto picture = SkinPicture(argv[2]);
    if (!parts || !picture) return 1;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    const int result = Paint(*parts, *picture, argv[3], argv[4]);
    TTF_Quit();
    SDL_Quit();
    return result;
}
