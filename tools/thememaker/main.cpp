// Paints one background theme: tessera_thememaker NAME PICTURE.png THUMBNAIL.png writes the
// recipe NAME at 1080x1920 and at 270x480. Exit code 0 on success, 1 when a file cannot be
// written, 2 on bad arguments.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "ThemePainter.h"
#include "ThemeRecipe.h"

namespace {

bool Write(const tessera::tools::ThemeRecipe& recipe, int width, int height,
           const std::string& path) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    SDL_Surface* surface = tessera::tools::PaintTheme(recipe, width, height);
    if (surface == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessera_thememaker NAME PICTURE.png THUMBNAIL.png\n");
        return 2;
    }
    const std::optional<tessera::tools::ThemeRecipe> recipe =
        tessera::tools::FindThemeRecipe(argv[1]);
    if (!recipe) {
        std::fprintf(stderr, "tessera_thememaker: no theme called \"%s\"\n", argv[1]);
        return 2;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    const bool ok = Write(*recipe, 1080, 1920, argv[2]) && Write(*recipe, 270, 480, argv[3]);
    SDL_Quit();
    return ok ? 0 : 1;
}
