#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/Physics2D.h"

namespace engine {

BoxCollider2D::~BoxCollider2D() {
    Unregister();
}

bool BoxCollider2D::Contains(Vec2 world) const {
    const Affine2 toWorld = GetNode().LocalToWorld();
    // A flattened node covers no area; its inverse would map every point to the origin.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    const Vec2 local = toWorld.Inverse().Apply(world) - offset;
    return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

void BoxCollider2D::Awake() {
    if (physics_) physics_->Register(*this);
}

void BoxCollider2D::OnDestroy() {
    Unregister();
}

void BoxCollider2D::Unregister() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

}  // namespace engine
