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

}  // namespace engine
