// The UI screen loader with every component type the game registers, its own screens included:
// a screen file is built into the scene of a headless engine, lives one frame of it (layout, the
// components' steps, routines, tweens, a pointer press, drawing) and is destroyed. The engine is
// made once for the whole run; the game's managers are not there, as a screen's components must
// cope with a manager they cannot reach.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/ui/UILoader.h"
#include "ui/UIComponentTypes.h"

namespace {

struct ScreenWorld {
    engine::Log& log = tessera::fuzz::FuzzFolder::Get().log;
    engine::NullRenderer renderer{log};
    engine::Engine engine{
        engine::EngineConfig{.saveDir = tessera::fuzz::FuzzFolder::Get().Dir("engine"),
                             .assetsDir = TESSERA_FUZZ_ASSETS},
        log,
        engine::EngineBackends{&renderer, std::make_unique<engine::HeadlessAudio>(log),
                               std::make_unique<engine::HeadlessHaptics>(),
                               std::make_unique<engine::HeadlessUrlOpener>(log)}};
    engine::UIComponentRegistry registry;
    engine::UILoader loader{registry, log};
    ScreenWorld() { tessera::RegisterUIComponentTypes(registry); }

    void Frame(bool press) {
        engine.BeginFrame(1.0 / 60);
        if (press) engine.input.Pointer(0, engine::TouchPhase::Began, {540, 960});
        engine.RunFrame(true);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScreenWorld world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Node* root = world.loader.LoadText(world.engine.scene, text, "fuzz")) {
        world.Frame(true);
        world.engine.scene.Destroy(*root);
    }
    // The destroyed tree is released at the end of this frame.
    world.Frame(false);
    (void)world.log.TakeRecent();
    return 0;
}
