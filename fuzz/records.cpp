// The record readers of the catalogues and settings, one chosen by the first byte: skins,
// themes, the daily calendar, player data (the asset, and a stored value), an unlock list, ad
// settings and scene settings, each as the game reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "board/JsonHelper.h"
#include "data/DailyRewardDatas.h"
#include "data/DataExtentions.h"
#include "data/PlayerDatas.h"
#include "data/SaveInfo.h"
#include "data/SkinDatas.h"
#include "engine/services/AdSettings.h"
#include "scene/SceneSettings.h"

namespace {

template <class Asset>
Asset Read(std::string_view text) {
    Asset asset;
    std::string problem;
    if (!engine::FromJsonText(text, asset, &problem)) asset = Asset{};
    return asset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto& fuzz = tessera::fuzz::FuzzFolder::Get();
    engine::PrefStore& prefs = fuzz.prefs();
    engine::Log& log = fuzz.log;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0: {
            auto skins = Read<tessera::SkinDatas>(text);
            (void)skins.ToStringData();
            break;
        }
        case 1: {
            auto themes = Read<tessera::ThemeDatas>(text);
            (void)themes.ToStringData();
            break;
        }
        case 2: {
            // The progress records under the keys the asset names, as the calendar reads them.
            auto daily = Read<tessera::DailyRewardDatas>(text);
            daily.lastTime.GetValue(prefs, log);
            daily.dayIndex.GetValue(prefs, log);
            break;
        }
        case 3: {
            auto entries = Read<tessera::PlayerDatas>(text);
            (void)entries.Problems();
            for (tessera::PlayerData& entry : entries.items) entry.LoadValue(prefs, log);
            break;
        }
        case 4: {
            // A stored value of one type (the next byte), protected as the store keeps it, read
            // back.
            if (text.empty()) break;
            tessera::PlayerData entry;
            entry.key = "fuzz";
            entry.id = "0";
            entry.type = static_cast<tessera::PlayerData::Type>(text[0] & 3);
            entry.SetRawData(
                tessera::DataExtentions::EncryptedData(entry.key, entry.id, text.substr(1), log),
                prefs);
            entry.LoadValue(prefs, log);
            (void)entry.ValueText();
            break;
        }
        case 5: {
            std::string problem;
            (void)tessera::JsonHelper::FromJson<tessera::SaveInfo>(text, &problem);
            break;
        }
        case 6:
            fuzz.WriteAsset("ads.json", text);
            (void)engine::LoadAdSettings(fuzz.resources(), log, {});
            break;
        case 7:
            fuzz.WriteAsset("scene.json", text);
            (void)tessera::SceneSettings::Load(fuzz.resources(), log);
            break;
    }
    (void)log.TakeRecent();
    return 0;
}
