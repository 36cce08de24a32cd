/*
 * Turns number lists of any length into colours and vectors, taking missing trailing entries from
 * the fallback and ignoring extra ones.
 */
#include "board/TileLook.h"

namespace tessera {

engine::Color TileLook::ToColor(const std::vector<float>& v, engine::Color fallback) {
    float* channels[] = {&fallback.r, &fallback.g, &fallback.b, &fallback.a};
    // {0.5, 0.2} over an opaque white fallback gives {0.5, 0.2, 1, 1}; values are not clamped.
    for (size_t i = 0; i < 4 && i < v.size(); ++i) *channels[i] = v[i];
    return fallback;
}

engine::Vec2 TileLook::ToVec2(const std::vector<float>& v, engine::Vec2 fallback) {
    if (v.size() > 0) fallback.x = v[0];
    if (v.size() > 1) fallback.y = v[1];
    return fallback;
}

engine::Vec3 TileLook::ToVec3(const std::vector<float>& v, engine::Vec3 fallback) {
    if (v.size() > 0) fallback.x = v[0];
    if (v.size() > 1) fallback.y = v[1];
    if (v.size() > 2) fallback.z = v[2];
    return fallback;
}

}  // namespace tessera
