#pragma once
// A short burst of sparks that fly out from the node's pivot, fall a little, shrink and fade.
// Play() starts a new burst (adding to one still in flight); the UI system advances it by real
// time each frame, so it runs while the game is paused. Sparks are round dots in `colors`, or the
// picture of `emoji` when one is set. Deterministic for a seed.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleBurst : public Graphic {
  public:
    ParticleBurst() { raycastTarget = false; }

    int count = 14;
    float lifetime = 0.6f;  // seconds
    float speed = 700;      // design pixels per second, the fastest spark
    float size = 28;        // design pixels, the largest spark
    float gravity = 900;    // design pixels per second squared, downwards
    std::vector<Color> colors{Color::Rgb(255, 214, 102), Color::Rgb(255, 154, 162),
                              Color::Rgb(181, 234, 215), Color::Rgb(199, 206, 234)};
    std::string emoji;

    void Seed(uint64_t seed) { random_.Seed(seed); }
    void Play();
    // Drops every spark still in flight.
    void Stop() { sparks_.clear(); }
    bool IsPlaying() const { return !sparks_.empty(); }
    void Tick(float realDelta);
    void Draw(const UIDrawContext& context) override;

  private:
    struct Spark {
        Vec2 position, velocity;
        float size, age, spin, angle;
        Color color;
    };
    std::vector<Spark> sparks_;
    Random random_;
};

}  // namespace engine
