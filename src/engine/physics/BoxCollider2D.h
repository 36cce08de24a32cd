#pragma once
// An axis-aligned box in its node's space (it follows the node's world position, scale and z
// rotation) that point queries of the Physics2D it was made with can find.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Physics2D;

class BoxCollider2D final : public Component {
  public:
    // Registers with `physics` until destroyed; either may go first.
    explicit BoxCollider2D(Physics2D& physics) : physics_(&physics) {}
    ~BoxCollider2D() override;

    Vec2 size{1, 1};  // node units, before the node's world scale
    Vec2 offset;      // centre of the box from the node's origin, node units
    int layer = 0;    // 0..31; a layer outside that range matches no mask

    // The layer's bit for masks, or 0 for a layer outside 0..31.
    uint32_t LayerBit() const { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // Whether the world point lies inside the box (edges included), ignoring enabled and active.
    bool Contains(Vec2 world) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class Physics2D;
    void Unregister();

    Physics2D* physics_;
    size_t index_ = SIZE_MAX;  // place in the physics list while registered
    uint64_t sequence_ = 0;    // creation order among the physics' colliders
};

}  // namespace engine
