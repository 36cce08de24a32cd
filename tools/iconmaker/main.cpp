// Paints the game's icon from its own art: tessera_iconmaker SCENE.json SKINS.json OUT NAME
// draws the tile of the scene settings with the first skin's picture and writes
// OUT/hicolor/SIZExSIZE/apps/NAME.png for every size desktops ask for, OUT/hicolor/scalable/
// apps/NAME.svg and OUT/window.png (the window's own icon). Exit code 0 on success, 1 when a
// file cannot be read or written, 2 on bad arguments.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "../common/Font.h"
#include "../common/PngFile.h"
#include "IconPainter.h"
#include "board/TileLook.h"
#include "data/SkinDatas.h"
#include "engine/data/Json.h"

namespace {

// Paint gives up with exit code 1 when this font cannot be opened.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// Has to be one of kSizes: Paint writes window.png while its loop is at this size.
constexpr int kWindowIconSize = 128;

// Returns nothing, after printing a message, when the file cannot be opened; an empty file is a
// valid, empty text.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // A failed open sets the fail bit without the end-of-file bit, which is the case caught here.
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
    // Preset for JSON that parses but has no "Tile" member, a case in which neither parse step has
    // an error to report.
    std::string problem = "no Tile section";
    const auto scene = engine::ParseJson(*text, &problem);
    tessera::TileLook look;
    // The order matters: the scene is looked into once it has parsed, and "Tile" is read once it
    // is known to exist.
    if (!scene || !scene->contains("Tile") || !engine::FromJson((*scene)["Tile"], look, &problem)) {
        std::fprintf(stderr, "%s: not scene settings with a tile look: %s\n", path.c_str(),
                     problem.c_str());
        return std::nullopt;
    }
    // The painter knows nothing of the game's own look type, so each field is copied over to an
    // IconPart.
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
    // The painter draws in list order and never reads `order`, so the sorting has to happen here.
    // Being stable, it keeps parts of equal order as the settings list them: orders 2, 0, 1, 1
    // become 0, first 1, second 1, 2.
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
    // An empty catalogue yields an empty string, not nullopt; Paint then refuses it with its own
    // message. The value is text to be drawn with the emoji font, not a file path.
    return skins.items.empty() ? std::string() : skins.items.front().sprite;
}

bool Save(const tessera::tools::PixelImage& icon, const std::filesystem::path& path) {
    std::error_code error;
    // A failure here is not reported by itself; it shows when WritePng cannot create the file.
    std::filesystem::create_directories(path.parent_path(), error);
    std::string problem;
    if (!tessera::tools::WritePng(icon, path, &problem)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

// Draws the picture once with the font, then paints the icon anew at each size instead of scaling
// one image. Returns the program's exit code.
int Paint(const std::vector<tessera::tools::IconPart>& parts, const std::string& picture,
          const std::filesystem::path& out, const std::string& name) {
    std::string problem;
    const auto font = tessera::tools::Font::Open(kEmojiFont, 109, &problem);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", kEmojiFont, problem.c_str());
        return 1;
    }
    const std::optional<tessera::tools::PixelImage> glyph =
        picture.empty() ? std::nullopt
                        : font->Draw(picture, tessera::tools::PixelColour{255, 255, 255, 255});
    if (!glyph) {
        std::fprintf(stderr, "tessera_iconmaker: cannot draw the picture '%s'\n", picture.c_str());
        return 1;
    }
    // The design holds a pointer to `glyph`, which therefore has to outlive each use of it below.
    const tessera::tools::IconDesign design{parts, &*glyph};
    bool ok = true;
    for (int size : kSizes) {
        const tessera::tools::PixelImage icon = tessera::tools::PaintIcon(design, size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // Save stands before `&& ok` so that it runs even after an earlier failure: one bad file
        // does not stop the rest, but still makes the exit code 1.
        ok = Save(icon, out / "hicolor" / folder / "apps" / (name + ".png")) && ok;
        if (size == kWindowIconSize) ok = Save(icon, out / "window.png") && ok;
    }
    const std::filesystem::path svgPath = out / "hicolor" / "scalable" / "apps" / (name + ".svg");
    std::error_code error;
    std::filesystem::create_directories(svgPath.parent_path(), error);
    std::ofstream svg(svgPath);
    // If encoding fails, the empty string makes IconSvg leave the picture out and write the tile
    // alone.
    svg << tessera::tools::IconSvg(design, tessera::tools::EncodePng(*glyph).value_or(""));
    // A stream that could not be opened is caught here, as writing to it does nothing.
    ok = static_cast<bool>(svg) && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tessera_iconmaker SCENE.json SKINS.json OUT NAME\n");
        return 2;
    }
    // Both inputs are read before either is checked, so one run reports problems in both. The
    // messages are already printed by then.
    const auto parts = TileParts(argv[1]);
    const auto picture = SkinPicture(argv[2]);
    if (!parts || !picture) return 1;
    return Paint(*parts, *picture, argv[3], argv[4]);
}
