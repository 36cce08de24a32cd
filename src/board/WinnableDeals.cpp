#include "board/WinnableDeals.h"

#include "board/LevelManager.h"
#include "engine/Engine.h"

namespace tessera {

bool WinnableDeals::IsOn() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return kDefaultOn;
    return levels->GetEngine().prefs.GetInt(kStoreKey, kDefaultOn ? 1 : 0) != 0;
}

}  // namespace tessera
