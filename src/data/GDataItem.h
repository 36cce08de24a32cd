#pragma once
// Catalogue item records. A picture ("sprite") is either one colour emoji, drawn from the emoji
// font, or a PNG path under the assets folder (it ends in ".png").
#include <cstdint>
#include <string>
#include <vector>

#include "data/SaveInfo.h"
#include "engine/data/Json.h"

namespace tessera {

using Sprite = std::string;
inline bool IsFilePicture(const Sprite& sprite) {
    return sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, ".png") == 0;
}

struct GDataBase {
    std::string key;
    std::string id;  // position in a choosable catalogue as decimal text ("0", "1", ...)
    std::string name;
    std::string description;
};

struct GDataItem : GDataBase {
    SaveInfo saveInfo;
    Sprite sprite;  // the item's main picture (thumbnail; for a theme also the background)
    int32_t Amount = 0;
    ENGINE_JSON_MEMBERS(key, id, name, description, saveInfo, sprite, Amount)
};

struct SkinItem : GDataItem {
    std::vector<Sprite> tileSprite;  // entry i is the picture of tile ID i
    // Its pictures stay apart under protanopia, deuteranopia and tritanopia (the picture
    // checker holds it to that); the skins page marks it.
    bool colourBlindSafe = false;
    ENGINE_JSON_MEMBERS(key, id, name, description, saveInfo, sprite, Amount, tileSprite,
                        colourBlindSafe)
};

struct ThemeItem : GDataItem {
    Sprite thumbnail;  // small version of the background for the themes screen
    ENGINE_JSON_MEMBERS(key, id, name, description, saveInfo, sprite, Amount, thumbnail)
};

}  // namespace tessera
