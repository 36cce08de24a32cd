#pragma once
// Typed lookups of the player values by name. The index is built by LoadData from the loaded
// copy of the asset; every lookup reads and decrypts the store afresh. While no instance lives
// or before LoadData, lookups fail with the default value.
#include <map>
#include <string>

#include "data/DataAssetManager.h"
#include "data/PlayerDatas.h"

namespace tessera {

class PlayerDataManager : public DataAssetManager<PlayerDataManager, PlayerDatas, PlayerData> {
  public:
    PlayerDataManager() : DataAssetManager("playerdata") {}

    // The entries by name (pointing into the loaded copy); the first entry of a name wins.
    std::map<std::string, PlayerData*> dict;

    engine::Routine LoadData() override;

    static bool TryGetIntValue(const std::string& name, int32_t& value);
    static bool TryGetFloatValue(const std::string& name, float& value);
    static bool TryGetBoolValue(const std::string& name, bool& value);
    static bool TryGetStringValue(const std::string& name, std::string& value);

  protected:
    // Loads itself before its first frame: nothing else in the game asks for it.
    void Start() override;
};

}  // namespace tessera
