#pragma once
// Point queries that find a component of a given type on the nearest collider under a point.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace tessera {

class QelUtilities {
  public:
    QelUtilities() = delete;

    // The collider found by the last query, or null; valid until the scene changes.
    static inline engine::BoxCollider2D* tmpCollier2D = nullptr;

    // The T on the node of the nearest collider containing `point` on a layer of `layerMask`.
    template <class T>
    static T* ObjectDetected2D(const engine::Physics2D& physics, engine::Vec2 point,
                               uint32_t layerMask) {
        tmpCollier2D = physics.OverlapPoint(point, layerMask);
        return tmpCollier2D ? tmpCollier2D->GetNode().GetComponent<T>() : nullptr;
    }
};

}  // namespace tessera
