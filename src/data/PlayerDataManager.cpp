/*
 * Indexes the loaded player values by name and answers typed lookups through that index. Start
 * launches LoadData, which waits for the base load and then maps names to pointers into the loaded
 * list. The TryGet methods reset their output and call Lookup, which checks name and type and
 * reloads the entry from the store before its field is copied out.
 */
#include "data/PlayerDataManager.h"

#include <string>

namespace tessera {

namespace {

// The entry of `name` when it is of type `type`, freshly loaded from the store; null otherwise.
PlayerData* Lookup(const std::string& name, PlayerData::Type type) {
    auto* self = PlayerDataManager::Instance();
    if (!self) return nullptr;
    const auto found = self->dict.find(name);
    // A type mismatch counts as not found; an INT entry asked for as FLOAT is not converted.
    if (found == self->dict.end() || found->second->type != type) return nullptr;
    auto& engine = self->GetEngine();
    // This overwrites the entry's cached field, so a change not yet saved is lost by looking it
    // up.
    found->second->LoadValue(engine.prefs, engine.log);
    return found->second;
}

}  // namespace

void PlayerDataManager::Start() {
    GetEngine().routines.Start(LoadData(), *this);
}

engine::Routine PlayerDataManager::LoadData() {
    // The entries point into the copy the base load replaces.
    dict.clear();
    co_await GetEngine().routines.Start(DataAssetManager::LoadData(), *this);
    auto& items = Datas().items;
    for (size_t i = 0; i < items.size(); ++i) {
        // Must stay a reference: the index keeps this address, and a local copy would leave it
        // dangling.
        PlayerData& entry = items[i];
        if (entry.name.empty()) {
            GetEngine().log.Warning("Index: " + std::to_string(i) + " name empty!");
        } else if (dict.contains(entry.name)) {
            GetEngine().log.Warning("Index: " + std::to_string(i) + " name exsit: " + entry.name);
        } else {
            dict.emplace(entry.name, &entry);
        }
    }
}

bool PlayerDataManager::TryGetIntValue(const std::string& name, int32_t& value) {
    // Resetting first means a miss never leaves the caller's old value. True says that the entry
    // exists with this type, not that something was stored for it.
    value = 0;
    PlayerData* entry = Lookup(name, PlayerData::Type::INT);
    if (entry) value = entry->IntValue;
    return entry != nullptr;
}

bool PlayerDataManager::TryGetFloatValue(const std::string& name, float& value) {
    value = 0;
    PlayerData* entry = Lookup(name, PlayerData::Type::FLOAT);
    if (entry) value = entry->FloatValue;
    return entry != nullptr;
}

bool PlayerDataManager::TryGetBoolValue(const std::string& name, bool& value) {
    value = false;
    PlayerData* entry = Lookup(name, PlayerData::Type::BOOL);
    if (entry) value = entry->BoolValue;
    return entry != nullptr;
}

bool PlayerDataManager::TryGetStringValue(const std::string& name, std::string& value) {
    value.clear();
    PlayerData* entry = Lookup(name, PlayerData::Type::STRING);
    if (entry) value = entry->StringValue;
    return entry != nullptr;
}

}  // namespace tessera
