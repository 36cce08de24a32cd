#pragma once
// Point queries over the box colliders made with it. Only colliders that are enabled, on an
// active node and on a layer of the mask count. When several contain the point, the one whose
// node is nearest the viewer wins: the smallest world z, and among equal z the later created.
// The game owns it; queries allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    Physics2D() = default;
    // Colliders still alive stop counting; they may be destroyed later.
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The nearest collider containing `world`, or null.
    BoxCollider2D* OverlapPoint(Vec2 world, uint32_t layerMask = kAllLayers) const;
    // Every collider containing `world`, nearest first, into `out` (cleared first; reuse it to
    // avoid allocating). Returns how many.
    size_t OverlapPointAll(Vec2 world, uint32_t layerMask, std::vector<BoxCollider2D*>& out) const;

    size_t ColliderCount() const { return colliders_.size(); }

  private:
    friend class BoxCollider2D;
    void Register(BoxCollider2D& collider);
    void Unregister(BoxCollider2D& collider);

    std::vector<BoxCollider2D*> colliders_;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
