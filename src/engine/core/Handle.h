#pragma once
// Generation-counted handles: a handle names one slot and the generation it was issued for, so
// a handle to a destroyed (and possibly reused) slot reads as dead instead of dangling.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class Tag>
struct Handle {
    static constexpr uint32_t kInvalidIndex = UINT32_MAX;
    uint32_t index = kInvalidIndex;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == kInvalidIndex; }
    constexpr explicit operator bool() const { return !IsNull(); }
    friend constexpr bool operator==(Handle, Handle) = default;
};

// The index of a free slot for a new handle: the most recently freed one, or a new slot appended
// to `slots` (a vector or deque of slot records, each carrying its own generation).
template <class Slots>
uint32_t TakeSlot(Slots& slots, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        const uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace engine

template <class Tag>
struct std::hash<engine::Handle<Tag>> {
    size_t operator()(engine::Handle<Tag> h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{h.generation} << 32) | h.index);
    }
};
