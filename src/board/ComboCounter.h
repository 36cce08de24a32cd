#pragma once
// Counts quick successive triples: a triple cleared within `window` seconds of game time of the
// one before raises the combo by one, a later one starts it again at 1. Game time, so a paused
// game neither breaks nor stretches a combo.
namespace tessera {

class ComboCounter {
  public:
    explicit ComboCounter(double window = 3) : window_(window) {}

    // Counts a triple cleared at game time `now` (seconds) and returns the combo it makes.
    int Count(double now);
    // The combo of the latest triple; 0 before the first or after Reset.
    int Current() const { return count_; }
    void Reset() { count_ = 0; }

  private:
    double window_;
    double last_ = 0;
    int count_ = 0;
};

}  // namespace tessera
