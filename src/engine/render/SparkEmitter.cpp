/*
 * Runs a fixed pool of shape sprites as a ring: a burst claims the next slots in turn, each frame
 * moves the live ones, and a spark that reaches its lifetime is hidden until its slot comes round
 * again. Awake has to build the pool before a burst can show anything. A slot's alive flag and its
 * node's active flag change together, so a spent spark is neither advanced nor drawn.
 */
#include "engine/render/SparkEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Three spark sizes, as fractions of the largest.
constexpr float kSizes[] = {1.0f, 0.7f, 0.45f};
}  // namespace

void SparkEmitter::Awake() {
    const int capacity = std::max(1, settings_.capacity);
    sparks_.resize(static_cast<size_t>(capacity));
    for (size_t i = 0; i < sparks_.size(); ++i) {
        Spark& spark = sparks_[i];
        spark.node = &GetScene().CreateNode("Spark", &GetNode());
        spark.sprite = &spark.node->AddComponent<SpriteRenderer>(*world_);
        spark.sprite->SetSprite(Sprite::Shape({1, 1, 1, 1}, 0.5f));
        // Slots cycle through the fractions: at the default size of 0.3 they get 0.3, 0.21, 0.135,
        // then 0.3 again.
        const float size = settings_.size * kSizes[i % std::size(kSizes)];
        spark.sprite->size = {size, size};
        spark.node->SetActive(false);
    }
}

void SparkEmitter::Burst(Vec3 at) {
    // An empty pool would make the modulo below divide by zero.
    if (sparks_.empty()) return;
    for (int i = 0; i < settings_.count; ++i) {
        Spark& spark = sparks_[next_];
        // With 54 slots and 18 sparks a burst, the fourth burst wraps to slot 0 and restarts the
        // first burst's sparks.
        next_ = (next_ + 1) % sparks_.size();
        const float angle = random_.Range(0.0f, 6.2831853f);
        const float v = settings_.speed * random_.Range(0.35f, 1.0f);
        spark.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        spark.color = settings_.colors.empty()
                          ? Color{1, 1, 1, 1}
                          : settings_.colors[static_cast<size_t>(
                                random_.Range(0, static_cast<int>(settings_.colors.size())))];
        spark.age = 0;
        spark.alive = true;
        spark.node->SetWorldPosition({at.x, at.y, at.z + settings_.depth});
        spark.sprite->color = spark.color;
        spark.node->SetActive(true);
    }
}

int SparkEmitter::Alive() const {
    return static_cast<int>(
        std::count_if(sparks_.begin(), sparks_.end(), [](const Spark& s) { return s.alive; }));
}

void SparkEmitter::Stop() {
    for (Spark& spark : sparks_) {
        spark.alive = false;
        spark.node->SetActive(false);
    }
}

void SparkEmitter::Update() {
    const float dt = GetEngine().time.deltaTime().ToFloat();
    if (dt <= 0) return;
    for (Spark& spark : sparks_)
        if (spark.alive) Advance(spark, dt);
}

void SparkEmitter::Advance(Spark& spark, float dt) {
    spark.age += dt;
    if (spark.age >= settings_.lifetime) {
        spark.alive = false;
        spark.node->SetActive(false);
        return;
    }
    // Air drag: the sparks burst out fast and hang for a moment before they fade.
    spark.velocity = spark.velocity * std::exp(-4.0f * dt);
    spark.velocity.y -= settings_.gravity * dt;
    Vec3& p = spark.node->localPosition;
    p.x += spark.velocity.x * dt;
    p.y += spark.velocity.y * dt;
    // Age is positive and below the lifetime here, so the divisor is above zero.
    const float t = spark.age / settings_.lifetime;
    // Fades slowly, then fast: 75% of the alpha is left at half the lifetime, 19% at nine tenths.
    // It starts from the spark's own colour because the sprite's alpha is overwritten every frame.
    spark.sprite->color.a = spark.color.a * (1 - t * t);
}

}  // namespace engine
