#pragma once
// The picture behind the board: the current theme's picture, scaled to the visible area when
// the camera is refitted.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/GDataItem.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

// The file of a theme's painted picture; nullopt for an emoji theme or a missing file.
std::optional<std::filesystem::path> ThemePictureFile(const ThemeItem& theme,
                                                      const engine::Resources& resources);

enum class ScaleType : int32_t { None = 0, Width = 1, Height = 2, Both = 3 };

class Background : public engine::Component {
  public:
    engine::SpriteRenderer* spriteRenderer = nullptr;  // borrowed, usually on the same node
    engine::WorldRenderer* world = nullptr;            // gives the picture's pixel size
    ScaleType scaleType = ScaleType::Height;
    float pixelsPerUnit = 100;  // of the theme pictures
    // A picture fitted by its width or height that leaves bars (a landscape window for a
    // portrait picture) grows, keeping its aspect, until it covers the whole view.
    bool fillView = false;

    // "None", "Width", "Height" or "Both"; anything else reads as Height, which keeps the aspect.
    static ScaleType ParseScaleType(const std::string& name);

    void OnCameraSizeChanged(float sizey);
    void UpdateScale(float sizey);
    void ThemeManager_OnChanged(ThemeItem* current, ThemeItem* last);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Subscription themeSubscription_, cameraSubscription_;
    bool fitted_ = false;  // a picture has been fitted to the view once
};

}  // namespace tessera
