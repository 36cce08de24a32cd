// Checks the tile pictures of every skin in a skins catalogue: each must be drawn by the colour
// emoji font, and no two pictures of one skin may look alike, neither at the font's size nor at
// the smallest size a level shows them (the smallest tile any layout gets from the camera's fit,
// times the picture's share of the tile). Under protanopia, deuteranopia and tritanopia it
// prints each skin's closest pairs too; a skin marked colour-blind safe must pass the same
// threshold under all three, and at least one skin must be marked. Prints the closest pairs of
// each skin and, on request, writes a contact sheet per skin. Exit code 0 when all skins pass, 1
// when a picture is missing or a pair is closer than the threshold, 2 on bad arguments or input.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../common/Font.h"
#include "ColourVision.h"
#include "Confusability.h"
#include "ContactSheet.h"
#include "EmojiPicture.h"
#include "SmallestPicture.h"
#include "data/SkinDatas.h"
#include "engine/data/Json.h"

namespace {

using tessera::tools::Deficiency;
using tessera::tools::EmojiPicture;
using tessera::tools::PairDistance;
using tessera::tools::PictureView;

struct Options {
    std::string skinsPath;
    std::string assetsDir;  // the layouts and scene settings; empty: the catalogue's folder
    std::string fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string labelFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string sheetsDir;
    // Calibrated on the contact sheets: pairs below it were the ones a glance could mix up.
    double threshold = 0.32;
    std::size_t report = 5;
    int smallPixels = 0;  // the smallest picture a level shows; from the layouts unless given
};

void Usage() {
    std::fprintf(stderr,
                 "usage: tessera_emojicheck SKINS.json [--font TTF] [--sheets DIR]\n"
                 "                          [--threshold T] [--report N] [--assets DIR]\n"
                 "                          [--small-pixels N]\n");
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
        } else if (arg == "--assets" && hasValue) {
            options.assetsDir = argv[++i];
        } else if (arg == "--small-pixels" && hasValue) {
            options.smallPixels = std::atoi(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && options.skinsPath.empty()) {
            options.skinsPath = arg;
        } else {
            return false;
        }
    }
    return !options.skinsPath.empty();
}

// Prints the closest pairs of `pictures`, every pair under the threshold and at least
// `options.report`; returns whether no pair is under the threshold.
bool ReportPairs(const std::vector<EmojiPicture>& pictures, const std::vector<PairDistance>& pairs,
                 const Options& options) {
    bool ok = true;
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
    return ok;
}

struct SkinResult {
    bool ok = true;               // pictures drawn and told apart by normal vision
    bool colourBlindSafe = true;  // and under every simulated deficiency
};

// Checks one skin at the font's size and at `options.smallPixels`, then under each deficiency.
SkinResult CheckSkin(const tessera::SkinItem& skin, const tessera::tools::Font& font,
                     const tessera::tools::Font* labelFont, const Options& options) {
    const std::string& id = skin.id;
    const std::string& name = skin.name;
    SkinResult result;
    std::vector<EmojiPicture> pictures;
    std::set<std::string> seen;
    for (const std::string& text : skin.tileSprite) {
        if (!seen.insert(text).second) {
            std::printf("  FAIL %s appears twice\n", text.c_str());
            result.ok = false;
        }
        pictures.push_back(tessera::tools::RenderEmoji(font, text));
        if (!pictures.back().provided) {
            std::printf("  FAIL picture %zu %s: %s\n", pictures.size() - 1, text.c_str(),
                        pictures.back().problem.c_str());
            result.ok = false;
        }
    }
    const EmojiPicture thumbnail = tessera::tools::RenderEmoji(font, skin.sprite);
    if (!thumbnail.provided) {
        std::printf("  FAIL thumbnail %s: %s\n", thumbnail.text.c_str(), thumbnail.problem.c_str());
        result.ok = false;
    }
    const std::vector<PairDistance> pairs = tessera::tools::ClosestPairs(pictures);
    std::printf("skin %s \"%s\": %zu pictures%s\n", id.c_str(), name.c_str(), pictures.size(),
                skin.colourBlindSafe ? ", marked colour-blind safe" : "");
    result.ok = ReportPairs(pictures, pairs, options) && result.ok;

    auto seenAs = [&](const PictureView& view) {
        std::vector<EmojiPicture> out;
        for (const EmojiPicture& picture : pictures) out.push_back(Seen(picture, view));
        return out;
    };
    if (options.smallPixels > 0) {
        std::printf(" at %d px, the smallest a level shows:\n", options.smallPixels);
        const std::vector<EmojiPicture> small = seenAs({options.smallPixels, std::nullopt});
        result.ok = ReportPairs(small, tessera::tools::ClosestPairs(small), options) && result.ok;
    }
    for (const Deficiency deficiency : tessera::tools::kDeficiencies) {
        std::printf(" under %s:\n", tessera::tools::NameOf(deficiency).c_str());
        const std::vector<EmojiPicture> simulated = seenAs({0, deficiency});
        result.colourBlindSafe =
            ReportPairs(simulated, tessera::tools::ClosestPairs(simulated), options) &&
            result.colourBlindSafe;
    }
    result.colourBlindSafe = result.colourBlindSafe && result.ok;
    if (skin.colourBlindSafe && !result.colourBlindSafe) {
        std::printf("  FAIL marked colour-blind safe but a pair is under the threshold\n");
        result.ok = false;
    }
    if (!options.sheetsDir.empty()) {
        const std::string path = options.sheetsDir + "/skin" + id + ".png";
        if (tessera::tools::WriteContactSheet(path, pictures, pairs, 12, labelFont)) {
            std::printf("  sheet %s\n", path.c_str());
        }
    }
    return result;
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
    if (options.smallPixels <= 0) {
        const std::filesystem::path assets =
            options.assetsDir.empty() ? std::filesystem::path(options.skinsPath).parent_path()
                                      : std::filesystem::path(options.assetsDir);
        const auto smallest = tessera::tools::FindSmallestPicture(assets, &problem);
        if (!smallest) {
            std::fprintf(stderr, "%s (give --small-pixels N)\n", problem.c_str());
            return 2;
        }
        options.smallPixels = smallest->Pixels();
        std::printf("smallest tile %.1f px (layout %d), pictures %d px\n", smallest->tilePixels,
                    smallest->layout, options.smallPixels);
    }
    // Colour emoji fonts have one bitmap strike; any size selects it.
    const auto font = tessera::tools::Font::Open(options.fontPath, 109, &problem);
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", options.fontPath.c_str(), problem.c_str());
        return 2;
    }
    // Without it the contact sheets go unnumbered.
    const auto labelFont = tessera::tools::Font::Open(options.labelFontPath, 18, &problem);
    bool ok = true;
    std::vector<std::string> safe, marked;
    for (const tessera::SkinItem& skin : catalogue.items) {
        const SkinResult result = CheckSkin(skin, *font, labelFont.get(), options);
        ok = result.ok && ok;
        if (result.colourBlindSafe) safe.push_back(skin.name);
        if (skin.colourBlindSafe) marked.push_back(skin.name);
    }
    std::printf("colour-blind safe (the threshold under all three deficiencies):");
    for (const std::string& name : safe) std::printf(" \"%s\"", name.c_str());
    std::printf(safe.empty() ? " none\n" : "\n");
    if (marked.empty()) {
        std::printf("FAIL no skin is marked colour-blind safe\n");
        ok = false;
    }
    std::printf(ok ? "all skins pass (threshold %.3f)\n" : "some skins fail (threshold %.3f)\n",
                options.threshold);
    return ok ? 0 : 1;
}
