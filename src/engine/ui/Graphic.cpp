/*
 * Maps a rect's centre through the whole transform but its size through scale alone.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Rect UIDrawContext::ScreenUnrotated(Rect r) const {
    const Vec2 centre = toScreen.Apply(r.Center());
    const float w = r.w * toScreen.ScaleX(), h = r.h * toScreen.ScaleY();
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace engine
