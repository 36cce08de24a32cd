#pragma once
// The background themes: the current theme's picture fills the board's background.
#include "data/DataAssetManager.h"
#include "data/SkinDatas.h"

namespace tessera {

class ThemeManager : public DataItemAssetManager<ThemeManager, ThemeDatas, ThemeItem> {
  public:
    ThemeManager() : DataItemAssetManager("themes") {}
};

}  // namespace tessera
