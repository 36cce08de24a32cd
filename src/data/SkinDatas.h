#pragma once
#include "data/GDataItem.h"
#include "data/GameItemDataAsset.h"

namespace tessera {

// The tile skins catalogue (authored in assets/skins.json).
class SkinDatas : public GameItemDataAsset<SkinItem> {};
// The background themes catalogue (authored in assets/themes.json).
class ThemeDatas : public GameItemDataAsset<ThemeItem> {};

}  // namespace tessera
