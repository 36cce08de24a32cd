// Checks the tile pictures of every skin in a skins catalogue: each must be drawn by the colour
// emoji font, and no two pictures of one skin may look alike. Prints the closest pairs of each
// skin and, on request, writes a contact sheet per skin. Exit code 0 when all skins pass, 1 when
// a picture is missing or a pair is closer than the threshold, 2 on bad arguments or input.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Confusability.h"
#include "ContactSheet.h"
#include "EmojiPicture.h"
#include "data/SkinDatas.h"
#include "engine/data/Json.h"

namespace {

using tessera::tools::EmojiPicture;
using tessera::tools::PairDistance;

struct Options {
    std::string skinsPath;
    std::string fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string labelFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string sheetsDir;
    // Calibrated on the contact sheets: pairs below it were the ones a glance could mix up.
    double threshold = 0.32;
    std::size_t report = 5;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: tessera_emojicheck SKINS.json [--font TTF] [--sheets DIR]\n"
                 "                          [--threshold T] [--report N]\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--font" && hasValue) {
            options.fontPath = argv[++i];
        } else if (arg == "--sheets" && hasValue) {
            options.sheetsDir = argv[++i];
        } else if (arg == "--threshold" && hasValue) {
            options.threshold = std::strtod(argv[++i], nullptr);
        } else if (arg == "--report" && hasValue) {
            options.report = std::strtoul(argv[++i], nullptr, 10);
        } else if (!arg.empty() && arg[0] != '-' && options.skinsPath.empty()) {
            options.skinsPath = arg;
        } else {
            return false;
        }
    }
    return !options.skinsPath.empty();
}

// Checks one skin; returns false when it fails.
bool CheckSkin(const tessera::SkinItem& skin, TTF_Font* font, TTF_Font* labelFont,
               const Options& options) {
    const std::string& id = skin.id;
    const std::string& name = skin.name;
    bool ok = true;
    std::vector<EmojiPicture> pictures;
    std::set<std::string> seen;
    for (const std::string& text : skin.tileSprite) {
        if (!seen.insert(text).second) {
            std::printf("  FAIL %s appears twice\n", text.c_str());
            ok = false;
        }
        pictures.push_back(tessera::tools::RenderEmoji(font, text));
        if (!pictures.back().provided) {
            std::printf("  FAIL picture %zu %s: %s\n", pictures.size() - 1, text.c_str(),
                        pictures.back().problem.c_str());
            ok = false;
        }
    }
    const EmojiPicture thumbnail = tessera::tools::RenderEmoji(font, skin.sprite);
    if (!thumbnail.provided) {
        std::printf("  FAIL thumbnail %s: %s\n", thumbnail.text.c_str(), thumbnail.problem.c_str());
        ok = false;
    }
    const std::vector<PairDistance> pairs = tessera::tools::ClosestPairs(pictures);
    std::printf("skin %s \"%s\": %zu pictures\n", id.c_str(), name.c_str(), pictures.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const PairDistance& d = pairs[k];
        const bool tooClose = d.total < options.threshold;
        if (!tooClose && k >= options.report) {
            break;
        }
        std::printf("  %s %2zu %s ~ %2zu %s  total %.3f (colour %.3f shape %.3f layout %.3f)\n",
                    tooClose ? "FAIL" : "    ", d.first, pictures[d.first].text.c_str(), d.second,
                    pictures[d.second].text.c_str(), d.total, d.colour, d.shape, d.layout);
        ok = ok && !tooClose;
    }
    if (!options.sheetsDir.empty()) {
        const std::string path = options.sheetsDir + "/skin" + id + ".png";
        if (tessera::tools::WriteContactSheet(path, pictures, pairs, 12, labelFont)) {
            std::printf("  sheet %s\n", path.c_str());
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Read as the game reads it, so the check sees the catalogue the players get.
    std::ifstream in(options.skinsPath, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    tessera::SkinDatas catalogue;
    std::string problem = "cannot read the file";
    if (!in || !engine::FromJsonText(text, catalogue, &problem)) {
        std::fprintf(stderr, "%s: not a skins catalogue: %s\n", options.skinsPath.c_str(),
                     problem.c_str());
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 2;
    }
    // Colour emoji fonts have one bitmap strike; any size selects it.
    TTF_Font* font = TTF_OpenFont(options.fontPath.c_str(), 109);
    if (font == nullptr) {
        std::fprintf(stderr, "%s: %s\n", options.fontPath.c_str(), TTF_GetError());
        return 2;
    }
    TTF_Font* labelFont = TTF_OpenFont(options.labelFontPath.c_str(), 18);
    bool ok = true;
    for (const tessera::SkinItem& skin : catalogue.items) {
        ok = CheckSkin(skin, font, labelFont, options) && ok;
    }
    if (labelFont != nullptr) {
        TTF_CloseFont(labelFont);
    }
    TTF_CloseFont(font);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    std::printf(ok ? "all skins pass (threshold %.3f)\n" : "some skins fail (threshold %.3f)\n",
                options.threshold);
    return ok ? 0 : 1;
}
