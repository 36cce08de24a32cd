#pragma once
// A burst of round sparks in the world: they fly out from a point, slow down, fall a little and
// fade. Every spark is a shape sprite made once, when the emitter wakes, so a burst and its frames
// allocate nothing and draw through the world renderer like any other sprite. A spark keeps its
// size for its whole flight (a handful of sizes in all), so the renderer reuses one rounded shape
// per size. Sparks move on game time: a paused game holds them. Its node should not be scaled or
// turned: sparks move by world units.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SparkEmitter final : public Component {
  public:
    // World units and seconds.
    struct Settings {
        int count = 18;         // sparks of one burst
        int capacity = 54;      // sparks alive at once; a burst beyond it reuses the oldest
        float lifetime = 0.5f;  // seconds
        float speed = 9;        // the fastest spark's start, world units per second
        float size = 0.3f;      // the largest spark's diameter
        float gravity = 5;      // world units per second squared, downwards
        float depth = -0.1f;    // world z offset from the burst point: in front of it
        std::vector<Color> colors{Color::Rgb(255, 214, 102), Color::Rgb(255, 154, 162),
                                  Color::Rgb(181, 234, 215), Color::Rgb(199, 206, 234),
                                  Color::Rgb(255, 255, 255)};
        ENGINE_JSON_MEMBERS(count, capacity, lifetime, speed, size, gravity, depth, colors)
    };

    // `world` draws the sparks and must outlive the emitter.
    SparkEmitter(const Settings& settings, WorldRenderer& world, uint64_t seed = 1)
        : settings_(settings), world_(&world) {
        random_.Seed(seed);
    }

    // Starts a burst at world point `at`, over any burst still in flight.
    void Burst(Vec3 at);
    // Sparks in flight.
    int Alive() const;
    // Drops every spark in flight.
    void Stop();

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Spark {
        Node* node = nullptr;
        SpriteRenderer* sprite = nullptr;
        Vec2 velocity;
        Color color;
        float age = 0;
        bool alive = false;
    };
    void Advance(Spark& spark, float dt);

    Settings settings_;
    WorldRenderer* world_;
    Random random_;
    std::vector<Spark> sparks_;  // made at Awake, never resized
    size_t next_ = 0;            // the slot the next spark takes
};

}  // namespace engine
