#pragma once
// One named, typed player value kept protected in the preference store: the text of the value
// under the store key `key` + `id`, protected by DataExtentions with `key` as the password.
// The value fields are caches; only the one `type` selects is read or written.
#include <cstdint>
#include <string>

#include "data/GDataItem.h"
#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"

namespace tessera {

struct PlayerData : GDataBase {
    enum class Type : int32_t { BOOL = 0, INT = 1, FLOAT = 2, STRING = 3 };

    Type type = Type::BOOL;
    int32_t IntValue = 0;
    float FloatValue = 0;
    std::string StringValue;
    bool BoolValue = false;

    // Empty when `key` or `id` is missing (the entry then stores nothing).
    std::string StoreKey() const;
    // The text form of the selected value: "True"/"False", decimal, up to 7 significant digits.
    std::string ValueText() const;

    void Save(engine::PrefStore& prefs, engine::Log& log) const;
    void LoadValue(engine::PrefStore& prefs, engine::Log& log);
    // Stores the empty text, then loads: the value becomes the type's default.
    void ResetValue(engine::PrefStore& prefs, engine::Log& log);
    // After an author changed `type`: re-reads the stored text under the new type and writes it
    // back in that type's form.
    void OnTypeChange(engine::PrefStore& prefs, engine::Log& log);

    std::string GetRawData(engine::PrefStore& prefs) const;
    void SetRawData(const std::string& data, engine::PrefStore& prefs) const;
    void DeleteRawData(engine::PrefStore& prefs) const;

    ENGINE_JSON_MEMBERS(key, id, name, description, type, IntValue, FloatValue, StringValue,
                        BoolValue)
};

const char* ToString(PlayerData::Type type);

}  // namespace tessera
