#pragma once
// Authored catalogue assets: a key stem and an ordered item list, read from a JSON file under
// the assets folder. Managers work on a copy; the authored asset never changes at run time.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Routine.h"
#include "engine/data/Json.h"

namespace tessera {

template <class T>
class GameDataAsset {
  public:
    std::string key;  // stem of the catalogue's preference keys
    std::vector<T> items;

    virtual ~GameDataAsset() = default;

    // A resumable load. Plain assets only wait one frame; `OnDone` is not called.
    virtual engine::Routine Load(engine::Engine& engine, std::function<void(T*)> OnDone) {
        (void)engine;
        (void)OnDone;
        co_await engine::WaitFrame{};
    }
    virtual void Save(engine::Engine&) {}
    virtual void OnListChange(engine::Engine& engine) { engine.log.Info("Change"); }

    // The asset as indented JSON, for the log.
    std::string ToStringData() const { return engine::ToJson(*this, true); }

    ENGINE_JSON_MEMBERS(key, items)
};

// Reads an asset of type G, with every field G declares, from the resource `name` (e.g.
// "skins"); a missing or broken file logs an error and leaves the asset as constructed (empty),
// so the game runs on without that catalogue.
template <class G>
bool ReadAsset(G& asset, engine::Engine& engine, std::string_view name) {
    const auto text = engine.resources.LoadText(name);
    std::string problem = "the resource is missing";
    if (text && engine::FromJsonText(*text, asset, &problem)) return true;
    engine.log.Error("Catalogue " + std::string(name) + ": " + problem);
    asset = G{};
    return false;
}

}  // namespace tessera
