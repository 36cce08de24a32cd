#pragma once
// The values set on the scene's components, authored in assets/scene.json: one object per
// component, read with the record serializer (a missing key keeps the component's default).
// Every number is held to its range (clamped with a warning naming the key), and keys and
// sections that nothing reads are warned about.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    ENGINE_JSON_MEMBERS(soundPath)
};

struct LevelSettings {
    int DebugLevel = -1;
    int maxCurrentLevel = 1550;
    ENGINE_JSON_MEMBERS(DebugLevel, maxCurrentLevel)
};

struct PlayerControllerSettings {
    int tileLayer = 1 << 8;  // layer mask of the board tiles' colliders
    ENGINE_JSON_MEMBERS(tileLayer)
};

struct GameCameraSettings {
    engine::Vec2 maxBoardViewRatio{0.95f, 0.475f};  // largest board share of width, height
    engine::Vec2 screenSize{1080, 1920};            // design screen whose aspect is assumed
    float boardCenterInView = 0.1724f;  // board middle above the camera, in orthographic sizes
    float minOrthographicSize = 3.95f;  // the closest fit a small board gets, world units
    ENGINE_JSON_MEMBERS(maxBoardViewRatio, screenSize, boardCenterInView, minOrthographicSize)
};

struct BackgroundSettings {
    std::string scaleType = "Height";  // None, Width, Height or Both
    float pixelsPerUnit = 100;         // of the theme pictures
    float depth = 20;                  // world z, behind every tile
    bool fillView = false;             // grow the fitted picture until no bar is left
    ENGINE_JSON_MEMBERS(scaleType, pixelsPerUnit, depth, fillView)
};

struct SceneSettings {
    GameConfigs::Values gameConfigs;
    LevelSettings levelManager;
    SoundSettings soundManager;
    WorldView::Settings worldView;
    TileLook tile;
    TileTray::Settings tileTray;
    PlayerControllerSettings playerController;
    GameCameraSettings gameCamera;
    BackgroundSettings background;

    // Reads the resource "scene"; a missing or broken file logs an error and keeps the defaults.
    static SceneSettings Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace tessera
