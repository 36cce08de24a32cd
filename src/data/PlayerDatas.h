#pragma once
// The authored list of typed player values (assets/playerdata.json), with the asset `key` that
// new entries take as their own.
#include <string>
#include <vector>

#include "data/GameDataAsset.h"
#include "data/PlayerData.h"

namespace tessera {

class PlayerDatas : public GameDataAsset<PlayerData> {
  public:
    // Renumbers the entries by position, carrying each stored value along with its entry. An
    // entry without `id` first gets the number of entries as its id and the asset's key; an
    // `id` that is not a whole number simply takes the entry's position, value and all.
    void OnListChange(engine::Engine& engine) override;
    void OnListChange(engine::PrefStore& prefs, engine::Log& log);

    // What an author should fix: empty or repeated names, ids out of order, missing keys.
    std::vector<std::string> Problems() const;
};

}  // namespace tessera
