/*
 * Keeps a list of sparks in the node's local space. Play adds to it, Tick moves and ages the
 * sparks and removes the expired ones, and Draw only reads it. Nothing moves or expires unless
 * Tick is called.
 */
#include "engine/ui/ParticleBurst.h"

#include <cmath>

namespace engine {

// Sparks still in flight are kept, so repeated calls overlap.
void ParticleBurst::Play() {
    for (int i = 0; i < count; ++i) {
        const float angle = random_.Range(0.0f, 6.2831853f);
        const float v = speed * random_.Range(0.45f, 1.0f);
        Spark s;
        s.position = {};
        s.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        s.size = size * random_.Range(0.55f, 1.0f);
        s.age = 0;
        s.spin = random_.Range(-360.0f, 360.0f);
        s.angle = random_.Range(0.0f, 360.0f);
        s.color =
            colors.empty()
                ? color
                : colors[static_cast<size_t>(random_.Range(0, static_cast<int>(colors.size())))];
        sparks_.push_back(s);
    }
}

void ParticleBurst::Tick(float realDelta) {
    // A negative delta would make sparks younger and turn the drag into a speed-up.
    const float dt = std::max(0.0f, realDelta);
    // Air drag makes the sparks burst fast and then hang for a moment before they fade.
    const float drag = std::exp(-3.0f * dt);
    for (Spark& s : sparks_) {
        s.position = s.position + s.velocity * dt;
        // The factor compounds evenly over frames: about 5% of the launch speed is left after one
        // second, whatever the frame rate. Gravity is added afterwards, so this step's share is
        // not damped.
        s.velocity = s.velocity * drag;
        s.velocity.y += gravity * dt;
        s.angle += s.spin * dt;
        s.age += dt;
    }
    std::erase_if(sparks_, [&](const Spark& s) { return s.age >= lifetime; });
}

void ParticleBurst::Draw(const UIDrawContext& context) {
    if (sparks_.empty()) return;
    const TextureId picture = emoji.empty() ? TextureId{} : context.textures.Emoji(emoji);
    for (const Spark& s : sparks_) {
        // A lifetime of zero counts as fully aged, which avoids the division and makes the spark
        // invisible.
        const float t = lifetime > 0 ? s.age / lifetime : 1;
        Color c = s.color * color * context.tint;
        // Halfway through its life a spark has 1 - 0.25 = 75% of its alpha and also 75% of its
        // size.
        c.a *= 1 - t * t;
        if (c.a <= 0) continue;
        const float d = s.size * (1 - 0.5f * t);
        const Rect local{s.position.x - d / 2, s.position.y - d / 2, d, d};
        if (picture)
            context.renderer.DrawTexture(picture, context.ScreenUnrotated(local), c,
                                         context.ScreenRotation() + s.angle);
        else
            context.renderer.FillRoundedRect(context.ScreenBounds(local),
                                             d / 2 * context.ScreenScale(), c);
    }
}

}  // namespace engine
