/*
 * Works out how large a tile picture is when a level shows it at its smallest. The settings in
 * scene.json are read and checked first, since the camera fit applied to each layout needs them.
 * The numbered layouts are then fitted one by one, and the one with the fewest pixels per unit is
 * kept. Failures come back as an empty result with `problem` filled in.
 */
#include "SmallestPicture.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "rules/BoardData.h"
#include "rules/LayoutBounds.h"
#include "scene/CameraFit.h"

namespace tessera::tools {
namespace {

// An empty file gives an empty string; only a file that cannot be opened gives none.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

std::optional<engine::Vec2> Vec2Of(const nlohmann::json& object, const char* key) {
    const auto v = object.find(key);
    if (v == object.end() || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() ||
        !(*v)[1].is_number())
        return std::nullopt;
    return engine::Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace

// Rounds down, so a 61 px tile with a share of 0.8 gives 48, not 49.
int SmallestPicture::Pixels() const {
    return static_cast<int>(std::floor(tilePixels * pictureShare));
}

std::optional<SmallestPicture> FindSmallestPicture(const std::filesystem::path& assets,
                                                   std::string* problem) {
    const auto text = ReadText(assets / "scene.json");
    // Parsing without exceptions turns malformed text into a discarded value, which is no object,
    // so it ends in the same error as a missing file.
    const nlohmann::json scene =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto camera = scene.is_object() ? scene.find("GameCamera") : scene.end();
    const auto tile = scene.is_object() ? scene.find("Tile") : scene.end();
    if (camera == scene.end() || tile == scene.end() || !camera->is_object() ||
        !tile->is_object()) {
        *problem = (assets / "scene.json").string() + ": no GameCamera or Tile settings";
        return std::nullopt;
    }
    const auto ratio = Vec2Of(*camera, "maxBoardViewRatio");
    const auto screen = Vec2Of(*camera, "screenSize");
    const auto least = camera->find("minOrthographicSize");
    SmallestPicture smallest;
    // If several parts are marked as pictures, the last with a valid size wins; with none the
    // share stays 0 and is rejected below.
    if (const auto parts = tile->find("parts"); parts != tile->end() && parts->is_array())
        for (const auto& part : *parts)
            if (part.is_object() && part.value("picture", false))
                if (const auto size = Vec2Of(part, "size")) smallest.pictureShare = size->x;
    if (!ratio || !screen || least == camera->end() || !least->is_number() ||
        smallest.pictureShare <= 0) {
        *problem = (assets / "scene.json").string() +
                   ": GameCamera needs maxBoardViewRatio, screenSize and minOrthographicSize, "
                   "Tile a picture part with a size";
        return std::nullopt;
    }
    // Numbers must run on from 1: with 1, 2 and 4 present, 4 is never read. A layout that fails to
    // parse is merely skipped.
    for (int n = 1;; ++n) {
        const auto layoutText = ReadText(assets / "LevelConfigs" / (std::to_string(n) + ".json"));
        if (!layoutText) break;
        const std::optional<BoardData> layout = BoardData::Parse(*layoutText);
        if (!layout) continue;
        const LayoutBounds bounds = LayoutBounds::Of(*layout);
        const float pixels = PixelsPerUnit(
            FitOrthographicSize(bounds.size, *ratio, *screen, least->get<float>()), screen->y);
        // Layout 0 means nothing is measured yet; on a tie the lower number stays.
        if (smallest.layout == 0 || pixels < smallest.tilePixels) {
            smallest.tilePixels = pixels;
            smallest.layout = n;
        }
    }
    if (smallest.layout == 0) {
        *problem = (assets / "LevelConfigs").string() + ": no layout can be read";
        return std::nullopt;
    }
    return smallest;
}

}  // namespace tessera::tools
