// Paints one background theme: tessera_thememaker NAME PICTURE.png THUMBNAIL.png writes the
// recipe NAME at 1080x1920 and at 270x480. Exit code 0 on success, 1 when a file cannot be
// written, 2 on bad arguments.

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
    std::string problem;
    if (!tessera::tools::WritePng(tessera::tools::PaintTheme(recipe, width, height), path,
                                  &problem)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    return true;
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
    const bool ok = Write(*recipe, 1080, 1920, argv[2]) && Write(*recipe, 270, 480, argv[3]);
    return ok ? 0 : 1;
}
