#pragma once
// The one random source of the game. Deterministic for a seed on every platform: the integer
// and float draws are computed here rather than by the standard distributions, whose results
// differ between library versions.
#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = seed;
        for (int i = 0; i < 4; ++i) s_[i] = SplitMix();
    }

    // Uniform over [0, 2^64).
    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform integer with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const uint64_t span =
            static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        // Rejection keeps the draw unbiased.
        const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        uint64_t x;
        do x = Next();
        while (x >= limit);
        return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
    }

    // Uniform float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform float in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }

  private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t SplitMix() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_ = 0;
    uint64_t s_[4] = {};
};

}  // namespace engine
