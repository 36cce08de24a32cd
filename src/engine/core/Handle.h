#pragma once
// Generation-counted handles: a handle names one slot and the generation it was issued for, so
// a handle to a destroyed (and possibly reused) slot reads as dead instead of dangling.
#include <cstdint>
#include <functional>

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

}  // namespace engine

template <class Tag>
struct std::hash<engine::Handle<Tag>> {
    size_t operator()(engine::Handle<Tag> h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{h.generation} << 32) | h.index);
    }
};
