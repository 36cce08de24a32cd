/*
 * Keeps colliders in an unordered list where each one stores its own place, so removal needs no
 * search. Queries scan the whole list and rank hits by depth, then by registration sequence, so
 * the list's order never affects the result.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool Counts(const BoxCollider2D& collider, Vec2 world, uint32_t layerMask) {
    // The mask test is cheapest and Contains, which inverts a matrix, runs last.
    return (collider.LayerBit() & layerMask) != 0 && collider.IsActiveAndEnabled() &&
           collider.Contains(world);
}

// A depth that cannot be compared (NaN) counts as farthest, so the ordering stays strict.
float Depth(const BoxCollider2D& collider) {
    const float z = collider.GetNode().WorldPosition().z;
    return std::isnan(z) ? std::numeric_limits<float>::infinity() : z;
}

// Whether `a` lies nearer the viewer than `b`.
bool Nearer(float za, uint64_t sequenceA, float zb, uint64_t sequenceB) {
    // Sequences are unique, so two colliders never tie: at equal z, sequence 7 lies nearer than 3.
    return za != zb ? za < zb : sequenceA > sequenceB;
}

}  // namespace

Physics2D::~Physics2D() {
    for (BoxCollider2D* collider : colliders_) {
        // With the pointer cleared, a collider destroyed later skips its Unregister call instead
        // of reaching a dead object.
        collider->physics_ = nullptr;
        collider->index_ = SIZE_MAX;
    }
}

void Physics2D::Register(BoxCollider2D& collider) {
    collider.index_ = colliders_.size();
    collider.sequence_ = nextSequence_++;
    colliders_.push_back(&collider);
}

void Physics2D::Unregister(BoxCollider2D& collider) {
    // SIZE_MAX marks a collider that is not listed, so removing it twice does nothing.
    if (collider.index_ >= colliders_.size()) return;
    BoxCollider2D* last = colliders_.back();
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B] with C at index 0. The
    // removed collider's index is reset last, because it may itself be the last entry.
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = SIZE_MAX;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world, uint32_t layerMask) const {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* collider : colliders_) {
        if (!Counts(*collider, world, layerMask)) continue;
        const float z = Depth(*collider);
        if (!best || Nearer(z, collider->sequence_, bestZ, best->sequence_)) {
            best = collider;
            bestZ = z;
        }
    }
    return best;
}

size_t Physics2D::OverlapPointAll(Vec2 world, uint32_t layerMask,
                                  std::vector<BoxCollider2D*>& out) const {
    out.clear();
    for (BoxCollider2D* collider : colliders_)
        if (Counts(*collider, world, layerMask)) out.push_back(collider);
    std::sort(out.begin(), out.end(), [](const BoxCollider2D* a, const BoxCollider2D* b) {
        return Nearer(Depth(*a), a->sequence_, Depth(*b), b->sequence_);
    });
    return out.size();
}

}  // namespace engine
