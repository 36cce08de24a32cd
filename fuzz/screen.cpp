// The UI screen loader without a renderer: a screen file is built into a scene, lives one frame
// of the UI system (layout, the widgets' refresh, the pointer pass over it) and is destroyed.
// Component types the engine does not know (the game's own) are skipped with a warning, as the
// loader does for any unknown type.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/ui/UILoader.h"
#include "engine/ui/UISystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log& log = tessera::fuzz::FuzzFolder::Get().log;
    static const engine::UIComponentRegistry registry;
    static engine::NullRenderer renderer(log);
    engine::Scene scene;
    engine::UISystem ui(scene, renderer, log);
    engine::UILoader loader(registry, log);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Node* root = loader.LoadText(scene, text, "fuzz")) {
        engine::Input input;
        input.BeginFrame(1.0 / 60);
        input.Pointer(0, engine::TouchPhase::Began, {540, 960});
        ui.Update(input, 1.0 / 60);
        scene.UpdateComponents();
        ui.VisitElements([](const engine::UIElementInfo&) {});
        ui.Draw();
        scene.Destroy(*root);
    }
    scene.CollectGarbage();
    (void)log.TakeRecent();
    return 0;
}
