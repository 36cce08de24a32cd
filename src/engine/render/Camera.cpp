/*
 * Converts points between world units and output pixels with one scale, PixelsPerUnit, around the
 * node's world position, which maps to the centre of the screen. Nothing is cached, so a resize or
 * a new orthographicSize counts from the next call.
 */
#include "engine/render/Camera.h"

namespace engine {

float Camera::PixelsPerUnit() const {
    const float height = ScreenSize().y;
    if (orthographicSize <= 0 || height <= 0) return 0;
    // A screen 1920 pixels high with orthographicSize 5 shows 10 units, so one unit is 192 pixels.
    return height / (2 * orthographicSize);
}

Vec2 Camera::VisibleSize() const {
    const Vec2 screen = ScreenSize();
    if (screen.y <= 0) return {0, 0};
    const float height = 2 * orthographicSize;
    return {height * screen.x / screen.y, height};
}

Rect Camera::ViewRect() const {
    const Vec2 visible = VisibleSize();
    const Vec3 centre = GetNode().WorldPosition();
    return {centre.x - visible.x / 2, centre.y - visible.y / 2, visible.x, visible.y};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec2 screen = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec3 centre = GetNode().WorldPosition();
    // With a scale of 0 every world point lands on the screen's centre.
    return {screen.x / 2 + (world.x - centre.x) * ppu, screen.y / 2 - (world.y - centre.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
    const Vec3 centre = GetNode().WorldPosition();
    const float ppu = PixelsPerUnit();
    if (ppu <= 0) return centre.xy();
    const Vec2 screen = ScreenSize();
    return {centre.x + (point.x - screen.x / 2) / ppu, centre.y - (point.y - screen.y / 2) / ppu};
}

}  // namespace engine
