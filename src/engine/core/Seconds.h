#pragma once
// A length or a reading of time, in seconds: the one type in which the engine's clocks, waits and
// tweens meet the game's times. The engine counts in double, so a clock that has run for hours
// keeps its precision; the game's own times (tile flights, screen fades, the level timer) are
// float. Either comes in as it stands (a float widens exactly), and a game value goes back out
// through ToFloat(), so the one narrowing is named where it happens.
#include <compare>

namespace engine {

class Seconds {
  public:
    constexpr Seconds() = default;
    constexpr Seconds(double seconds) : value_(seconds) {}  // NOLINT: implicit, a plain number

    constexpr double count() const { return value_; }
    constexpr float ToFloat() const { return static_cast<float>(value_); }

    friend constexpr Seconds operator+(Seconds a, Seconds b) { return a.value_ + b.value_; }
    friend constexpr Seconds operator-(Seconds a, Seconds b) { return a.value_ - b.value_; }
    friend constexpr Seconds operator*(Seconds a, double k) { return a.value_ * k; }
    friend constexpr auto operator<=>(Seconds a, Seconds b) { return a.value_ <=> b.value_; }
    friend constexpr bool operator==(Seconds a, Seconds b) { return a.value_ == b.value_; }
    Seconds& operator+=(Seconds b) {
        value_ += b.value_;
        return *this;
    }

  private:
    double value_ = 0;
};

// Whether a clock that has run for `elapsed` has come to the end of `length`: every wait, tween
// and delayed call ends by this one rule. A length the game gives in float is exact only to
// float's precision (0.4f is 0.4000000059604645 s) while the clocks add up double frame steps
// that land a few ulps either side of a decimal, so the two count as equal within float's
// rounding of the length: a 0.4 s flight ends on the 24th frame of 1/60 s, never the 25th.
constexpr bool Reached(Seconds elapsed, Seconds length) {
    constexpr double kFloatPrecision = 1.0 / (1 << 23);  // float's epsilon, twice its rounding
    constexpr double kNoTime = 1e-9;                     // lengths near zero end at once
    const double magnitude = length.count() < 0 ? -length.count() : length.count();
    const double slack =
        magnitude * kFloatPrecision > kNoTime ? magnitude * kFloatPrecision : kNoTime;
    return elapsed.count() >= length.count() - slack;
}

}  // namespace engine
