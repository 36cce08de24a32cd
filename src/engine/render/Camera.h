#pragma once
// An orthographic camera looking down the world's z axis from its node's world position (the
// camera never turns). Screen points are output pixels of the renderer it was made with, origin
// at the top left and y down; world y grows upwards. The visible height is 2 * orthographicSize
// world units and the visible width follows the output's aspect ratio.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera final : public Component {
  public:
    // `renderer` gives the screen's pixel size and must outlive the camera.
    explicit Camera(const Renderer& renderer) : renderer_(renderer) {}

    float orthographicSize = 5;         // half the visible height, world units
    Color backgroundColor{0, 0, 0, 1};  // filled behind the world each drawn frame

    Vec2 ScreenSize() const { return renderer_.OutputSize(); }
    // Output pixels per world unit; 0 while the size or the screen is empty.
    float PixelsPerUnit() const;
    // The visible area in world units (width, height).
    Vec2 VisibleSize() const;
    // The visible area in world units: x, y its lower left corner.
    Rect ViewRect() const;

    Vec2 WorldToScreen(Vec3 world) const;
    // World x and y of a screen point (depth plays no part in an orthographic view). With an
    // empty view every point maps to the camera's position.
    Vec2 ScreenToWorld(Vec2 screen) const;

  private:
    const Renderer& renderer_;
};

}  // namespace engine
