#pragma once
// The unlock record of a catalogue item.
#include <cstdint>
#include <string>

#include "engine/data/Json.h"

namespace tessera {

enum class UnlockType : int32_t { None = 0, Gold = 1, Ads = 2, Level = 3 };

struct SaveInfo {
    std::string id;  // the item's id, filled in when the list is saved
    UnlockType unlockType = UnlockType::None;
    bool isUnlock = true;
    ENGINE_JSON_MEMBERS(id, unlockType, isUnlock)
};

}  // namespace tessera
