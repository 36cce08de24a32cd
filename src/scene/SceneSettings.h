#pragma once
// The values set on the scene's components, authored in assets/scene.json: one object per
// component, read with the record serializer (a missing key keeps the component's default).
#include <nlohmann/json.hpp>
#include <string>

#include "board/TileLook.h"
#include "board/TileTray.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "scene/WorldView.h"
#include "services/GameConfigs.h"

namespace tessera {

struct SoundSettings {
    std::string soundPath = "Sounds";
    TESSERA_JSON_MEMBERS(soundPath)
};

struct LevelSettings {
    int DebugLevel = -1;
    int maxCurrentLevel = 1550;
    TESSERA_JSON_MEMBERS(DebugLevel, maxCurrentLevel)
};

struct SceneSettings {
    GameConfigs::Values gameConfigs;
    LevelSettings levelManager;
    SoundSettings soundManager;
    WorldView::Settings worldView;
    TileLook tile;
    TileTray::Settings tileTray;

    // Reads the resource "scene"; a missing or broken file logs an error and keeps the defaults.
    static SceneSettings Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace tessera
