#pragma once
// The smallest size at which a level shows its tile pictures: the smallest tile any shipped
// layout gets from the camera's fit on the design screen, times the picture's share of a tile.

#include <filesystem>
#include <optional>
#include <string>

namespace tessera::tools {

struct SmallestPicture {
    float tilePixels = 0;
    float pictureShare = 0;  // of the tile's width
    int layout = 0;          // the layout number that gives the smallest tile
    int Pixels() const;
};

// Reads `assets`/scene.json and every `assets`/LevelConfigs/<n>.json; none when the settings or
// the first layout cannot be read (`problem` says why).
std::optional<SmallestPicture> FindSmallestPicture(const std::filesystem::path& assets,
                                                   std::string* problem);

}  // namespace tessera::tools
