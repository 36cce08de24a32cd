#pragma once
// A catalogue of choosable items: the player's choice lives under <key>_current, the items'
// unlock states under <key>_unlock (a JSON object {"Items":[{"id","unlockType","isUnlock"}...]}).
#include "board/JsonHelper.h"
#include "data/GameDataAsset.h"
#include "data/PlayerPrefData.h"
#include "data/SaveInfo.h"

namespace tessera {

template <class T>
class GameItemDataAsset : public GameDataAsset<T> {
  public:
    // Applies the stored unlock states, hands the stored choice (or the first item) to `OnDone`,
    // then waits one frame.
    engine::Routine Load(engine::Engine& engine, std::function<void(T*)> OnDone) override {
        OnEnable();
        const std::string unlock = unlockKey.GetValue(engine.prefs, engine.log);
        const std::string current = currentKey.GetValue(engine.prefs, engine.log);
        if (!unlock.empty()) {
            std::string problem;
            const auto saved = JsonHelper::FromJson<SaveInfo>(unlock, &problem);
            if (!problem.empty())
                engine.log.Warning("Catalogue " + this->key + ": unlock list " + problem);
            for (const SaveInfo& info : saved)
                if (T* item = Find(info.id)) item->saveInfo.isUnlock = info.isUnlock;
        }
        if (OnDone) {
            if (current.empty()) {
                OnDone(this->items.empty() ? nullptr : &this->items.front());
            } else if (T* chosen = Find(current)) {
                OnDone(chosen);
            } else {
                // A choice that matches no item (the catalogue changed) falls back to the first.
                engine.log.Warning("Catalogue " + this->key + ": stored item '" + current +
                                   "' does not exist; using the first item");
                OnDone(this->items.empty() ? nullptr : &this->items.front());
            }
        }
        co_await engine::WaitFrame{};
    }

    void Save(engine::Engine& engine) override {
        std::vector<SaveInfo> infos;
        for (T& item : this->items) {
            item.saveInfo.id = item.id;
            infos.push_back(item.saveInfo);
        }
        OnEnable();
        unlockKey.SetValue(JsonHelper::ToJson(infos), engine.prefs, engine.log);
    }

    // Renumbers the items by position.
    void OnListChange(engine::Engine&) override {
        for (size_t i = 0; i < this->items.size(); ++i) this->items[i].id = std::to_string(i);
    }

    void UpdateCurrent(engine::Engine& engine, const std::string& id) {
        OnEnable();
        currentKey.SetValue(id, engine.prefs, engine.log);
    }

    // The records' keys follow the asset's key stem (which the copy and the load may change).
    void OnEnable() {
        currentKey.key = this->key + "_current";
        unlockKey.key = this->key + "_unlock";
    }

    T* Find(const std::string& id) {
        for (T& item : this->items)
            if (item.id == id) return &item;
        return nullptr;
    }

  private:
    PlayerPrefSingData currentKey;
    PlayerPrefSingData unlockKey;
};

}  // namespace tessera
