/*
 * Keeps the id of each player entry equal to its position in the list, and moves stored values
 * when ids change. The id is part of the store key and is passed to the encryption, so a value is
 * taken out under the old id, the id is changed, and the value is encrypted again under the new
 * one. Problems only reports and changes nothing.
 */
#include "data/PlayerDatas.h"

#include <set>

#include "data/DataExtentions.h"

namespace tessera {

namespace {

// The plain value text stored for `entry`; a missing value is the empty text.
std::string TakeValue(PlayerData& entry, engine::PrefStore& prefs, engine::Log& log) {
    // Must run before the id changes, because both the store key and the decryption use it. After
    // the delete the value exists only in the returned text until PutValue runs.
    const std::string stored = entry.GetRawData(prefs);
    std::string value = stored.empty()
                            ? std::string()
                            : DataExtentions::DecryptData(entry.key, entry.id, stored, log);
    entry.DeleteRawData(prefs);
    return value;
}

void PutValue(const PlayerData& entry, const std::string& value, engine::PrefStore& prefs,
              engine::Log& log) {
    entry.SetRawData(DataExtentions::EncryptedData(entry.key, entry.id, value, log), prefs);
}

}  // namespace

void PlayerDatas::OnListChange(engine::Engine& engine) {
    OnListChange(engine.prefs, engine.log);
}

// Each entry's own key protects its value (the asset's key for every entry it numbered), so a
// moved value stays readable by the entry's own loads.
void PlayerDatas::OnListChange(engine::PrefStore& prefs, engine::Log& log) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        PlayerData& e = items[i];
        const std::string position = std::to_string(i);
        if (e.id.empty()) {
            // With 3 entries a new one starts as "3", which is no valid position, so it always
            // goes on to be renumbered below.
            e.id = std::to_string(count);
            e.key = key;
        }
        if (e.id == position) continue;
        PlayerData* f = nullptr;
        // Entries before `i` already carry their own positions, so a holder found here sits later
        // in the list.
        for (PlayerData& other : items)
            if (&other != &e && other.id == position) {
                f = &other;
                break;
            }
        if (f) {
            // Both values must leave the store before either is written back: entries sharing a
            // key swap store keys, and the first write would overwrite the other value.
            const std::string vF = TakeValue(*f, prefs, log);
            const std::string vE = TakeValue(e, prefs, log);
            const std::string old = e.id;
            e.id = position;
            PutValue(e, vE, prefs, log);
            // Ids "2", "0", "1" become "0", "2", "1" in the first step; the next swap gives "0",
            // "1", "2".
            f->id = old;
            PutValue(*f, vF, prefs, log);
            f->LoadValue(prefs, log);
            e.LoadValue(prefs, log);
        } else {
            const std::string v = TakeValue(e, prefs, log);
            e.id = position;
            PutValue(e, v, prefs, log);
            e.LoadValue(prefs, log);
        }
    }
}

std::vector<std::string> PlayerDatas::Problems() const {
    std::vector<std::string> problems;
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        const PlayerData& e = items[i];
        const std::string where = "entry " + std::to_string(i);
        // An empty name is not added to the set, so several nameless entries are reported as
        // empty, not as repeats.
        if (e.name.empty())
            problems.push_back(where + ": the name is empty");
        else if (!names.insert(e.name).second)
            problems.push_back(where + ": the name '" + e.name + "' is taken by an earlier entry");
        // The comparison is on text, so "01" at position 1 is reported too.
        if (e.id != std::to_string(i))
            problems.push_back(where + ": id '" + e.id + "' is not its position (renumber)");
        if (e.key.empty()) problems.push_back(where + ": the key is empty");
    }
    return problems;
}

}  // namespace tessera
