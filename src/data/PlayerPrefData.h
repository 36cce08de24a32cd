#pragma once
// One value bound to one preference key. The records are plain values owned by whatever holds
// them (catalogue assets author `key` and `confidentiality`); they borrow the engine's
// preference store and log for each call and keep nothing between calls, so every read goes to
// the store. An empty `key` makes Load and Save no-ops.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"

namespace tessera {

template <class T>
class PlayerPrefData {
  public:
    virtual ~PlayerPrefData() = default;

    std::string key;

    virtual void Load(engine::PrefStore&, engine::Log&) {}
    virtual void Save(engine::PrefStore&, engine::Log&) {}

    // Loads from the store, then returns the value held.
    T GetValue(engine::PrefStore& prefs, engine::Log& log) {
        Load(prefs, log);
        return value;
    }
    // Holds `newValue`, then saves it.
    void SetValue(T newValue, engine::PrefStore& prefs, engine::Log& log) {
        value = std::move(newValue);
        Save(prefs, log);
    }
    void DeleteKey(engine::PrefStore& prefs) {
        if (!key.empty()) prefs.DeleteKey(key);
    }

  protected:
    T value{};
};

// An integer; with `confidentiality` it is stored as protected text (DataExtentions, under the
// fixed integer id), otherwise as a plain integer. The two forms are not interchangeable.
class PlayerPrefIntData : public PlayerPrefData<int32_t> {
  public:
    bool confidentiality = false;

    void Load(engine::PrefStore& prefs, engine::Log& log) override;
    void Save(engine::PrefStore& prefs, engine::Log& log) override;
};

class PlayerPrefFloatData : public PlayerPrefData<float> {
  public:
    void Load(engine::PrefStore& prefs, engine::Log& log) override;
    void Save(engine::PrefStore& prefs, engine::Log& log) override;
};

// Stored as integer 1 or 0; any stored value above 0 reads as true.
class PlayerPrefBoolData : public PlayerPrefData<bool> {
  public:
    void Load(engine::PrefStore& prefs, engine::Log& log) override;
    void Save(engine::PrefStore& prefs, engine::Log& log) override;
};

// A text; with an empty `key`, Load empties the value held.
class PlayerPrefSingData : public PlayerPrefData<std::string> {
  public:
    void Load(engine::PrefStore& prefs, engine::Log& log) override;
    void Save(engine::PrefStore& prefs, engine::Log& log) override;
};

}  // namespace tessera
