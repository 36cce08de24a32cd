#pragma once
// A widget that draws its node's rect and can catch the pointer. The UI system calls Draw once a
// frame for every active, enabled graphic, in tree order (later siblings on top).
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Everything a graphic needs to draw itself this frame.
struct UIDrawContext {
    Renderer& renderer;
    TextureCache& textures;
    UILayout layout;   // the node's rect and its map to design pixels
    Affine2 toScreen;  // node local space to screen pixels
    Color tint;        // multiplies the graphic's colours: group alpha and pressed darkening

    // The local rect `r` on screen, axis-aligned (the turn of the node is dropped).
    Rect ScreenBounds(Rect r) const { return TransformBounds(toScreen, r); }
    // The local rect `r` on screen before turning, about its own centre, for rotated textures.
    Rect ScreenUnrotated(Rect r) const;
    // Clockwise turn of the node on screen, degrees.
    float ScreenRotation() const { return toScreen.RotationDegrees(); }
    // Screen pixels per local design pixel (the smaller axis when scaled unevenly).
    float ScreenScale() const { return std::min(toScreen.ScaleX(), toScreen.ScaleY()); }
};

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    // Whether the pointer stops at this graphic. A transparent colour still catches, which makes
    // invisible hit areas; clear the flag for decoration.
    bool raycastTarget = true;

    virtual void Draw(const UIDrawContext& context) = 0;
};

}  // namespace engine
