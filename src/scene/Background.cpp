/*
 * Shows the current theme's picture and scales its node to the camera's view. Awake subscribes to
 * both sources of change: a new theme swaps the sprite, and a new camera size goes to UpdateScale,
 * which does the fitting. UpdateScale returns early while the picture or a size is missing,
 * leaving `fitted_` unset, so a later theme change can still make the first fit.
 */
#include "scene/Background.h"

#include <algorithm>
#include <string_view>

#include "core/NoticeCenter.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"

namespace tessera {

// A PNG picture is named by its path under the assets folder; anything else is one emoji.
std::optional<std::filesystem::path> ThemePictureFile(const ThemeItem& theme,
                                                      const engine::Resources& resources) {
    if (!IsFilePicture(theme.sprite)) return std::nullopt;
    // Drops the four characters of the extension, which Path takes separately.
    const auto stem = std::string_view(theme.sprite).substr(0, theme.sprite.size() - 4);
    return resources.Path(stem, ".png");
}

namespace {
engine::Sprite PictureOf(const ThemeItem& theme, const engine::Resources& resources) {
    if (!IsFilePicture(theme.sprite)) return engine::Sprite::Emoji(theme.sprite);
    const auto path = ThemePictureFile(theme, resources);
    // A picture file that is not found gives a default sprite, not its path drawn as an emoji.
    return path ? engine::Sprite::File(path->string()) : engine::Sprite{};
}
}  // namespace

ScaleType Background::ParseScaleType(const std::string& name) {
    if (name == "None") return ScaleType::None;
    if (name == "Width") return ScaleType::Width;
    if (name == "Both") return ScaleType::Both;
    return ScaleType::Height;
}

void Background::Awake() {
    themeSubscription_ = ThemeManager::OnChanged.Subscribe(
        [this](ThemeItem* current, ThemeItem* last) { ThemeManager_OnChanged(current, last); });
    cameraSubscription_ = NoticeCenter::OnCameraSizeChanged.Subscribe(
        [this](float sizey) { OnCameraSizeChanged(sizey); });
}

void Background::Start() {
    // Fits to the camera's present size, without waiting for the next size notice.
    const engine::Camera* camera = world ? world->GetCamera() : nullptr;
    if (camera) UpdateScale(camera->orthographicSize);
}

void Background::OnCameraSizeChanged(float sizey) {
    UpdateScale(sizey);
}

void Background::UpdateScale(float sizey) {
    if (!spriteRenderer || !world || spriteRenderer->GetSprite().kind == engine::Sprite::Kind::None)
        return;
    const engine::TextureId texture = world->TextureOf(*spriteRenderer);
    const engine::Vec2 pixels =
        texture ? GetEngine().renderer.TextureSize(texture) : engine::Vec2{};
    const engine::Vec2 screen = GetEngine().renderer.OutputSize();
    if (pixels.x <= 0 || pixels.y <= 0 || screen.x <= 0 || screen.y <= 0 || pixelsPerUnit <= 0)
        return;
    // The sprite's own size in world units, as its pixel size at pixelsPerUnit.
    const engine::Vec2 units{pixels.x / pixelsPerUnit, pixels.y / pixelsPerUnit};
    spriteRenderer->size = units;
    // The orthographic size is half the view's height, so `a` fits the width and `b` the height.
    // With size 5, a 2000 x 1000 screen and a picture of 10 x 20 units, `a` is 20 / 10 = 2 and `b`
    // is 10 / 20 = 0.5. Scaling by 0.5 would leave bars at the sides; the larger factor, 2, covers
    // the view.
    const float a = 2 * sizey * screen.x / screen.y / units.x;
    const float b = 2 * sizey / units.y;
    fitted_ = true;
    auto& scale = spriteRenderer->GetNode().localScale;
    const float cover = std::max(a, b);
    switch (scaleType) {
        case ScaleType::Width:
            scale = fillView ? engine::Vec3{cover, cover, 1} : engine::Vec3{a, a, 1};
            break;
        case ScaleType::Height:
            scale = fillView ? engine::Vec3{cover, cover, 1} : engine::Vec3{b, b, 1};
            break;
        // Each axis takes its own factor, so the picture fills the view exactly but may lose its
        // aspect; `fillView` plays no part.
        case ScaleType::Both:
            scale = {a, b, 1};
            break;
        case ScaleType::None:
            break;
    }
}

void Background::ThemeManager_OnChanged(ThemeItem* current, ThemeItem* /*last*/) {
    if (!spriteRenderer || !current) return;
    spriteRenderer->SetSprite(PictureOf(*current, GetEngine().resources));
    // The first picture has no fit yet; later ones keep the last fit until the camera changes.
    if (!fitted_)
        if (const engine::Camera* camera = world ? world->GetCamera() : nullptr)
            UpdateScale(camera->orthographicSize);
}

}  // namespace tessera
