// Paints the game's action icons: tessera_glyphmaker OUTPUT_DIR writes "<name>.png" for every
// glyph, 192 pixels square, white on a soft shadow (screens tint them). The output depends only
// on this program, so every build writes the same bytes. Exit code 0 on success, 1 when a file
// cannot be written, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Glyphs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessera_glyphmaker OUTPUT_DIR\n");
        return 2;
    }
    constexpr int kSize = 192;
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const tessera::tools::Glyph& glyph : tessera::tools::Glyphs()) {
        const std::string file = (dir / (glyph.name + ".png")).string();
        std::string problem;
        if (!tessera::tools::WritePng(tessera::tools::PaintGlyph(glyph, kSize), file, &problem)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), problem.c_str());
            return 1;
        }
    }
    return 0;
}
