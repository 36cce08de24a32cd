#include "scene/SceneSettings.h"

#include "engine/data/Json.h"

namespace tessera {

TESSERA_JSON_RECORD(GameConfigs::Values, AdsTime, levelTime, timeBonus, rebornCount)

namespace {
template <class T>
void ReadSection(const nlohmann::json& document, const char* name, T& into, engine::Log& log) {
    const auto found = document.find(name);
    if (found == document.end()) return;
    std::string problem;
    if (!engine::FromJson(*found, into, &problem))
        log.Error(std::string("Scene settings: ") + name + ": " + problem);
}
}  // namespace

SceneSettings SceneSettings::Load(engine::Resources& resources, engine::Log& log) {
    SceneSettings settings;
    const auto text = resources.LoadText("scene");
    if (!text) {
        log.Error("Scene settings: the resource \"scene\" is missing; using the defaults");
        return settings;
    }
    std::string problem;
    const auto document = engine::ParseJson(*text, &problem);
    if (!document || !document->is_object()) {
        log.Error("Scene settings: scene.json is not a JSON object (" + problem +
                  "); using the defaults");
        return settings;
    }
    ReadSection(*document, "GameConfigs", settings.gameConfigs, log);
    ReadSection(*document, "LevelManager", settings.levelManager, log);
    ReadSection(*document, "SoundManager", settings.soundManager, log);
    ReadSection(*document, "WorldView", settings.worldView, log);
    ReadSection(*document, "Tile", settings.tile, log);
    ReadSection(*document, "TileTray", settings.tileTray, log);
    ReadSection(*document, "PlayerController", settings.playerController, log);
    ReadSection(*document, "GameCamera", settings.gameCamera, log);
    ReadSection(*document, "Background", settings.background, log);
    return settings;
}

}  // namespace tessera
