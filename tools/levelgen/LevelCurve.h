#pragma once
// The difficulty curve: for each level number, the intended tile count, number of pictures and
// board count, before measurement lowers them where a level turns out too hard. Past the first
// hundred it runs in tens: a hard level, two breathers after it, then a climb to the next.
#include <cstdint>

namespace tessera {

struct CurvePoint {
    int tiles = 0;
    int difficulty = 3;
    int boards = 2;
    bool breather = false;
    bool hard = false;  // a peak: past the first hundred, every tenth level
};

class LevelCurve {
  public:
    static constexpr int kMaxDifficulty = 20;  // the skin must hold this many tile pictures

    static CurvePoint At(int level);
};

}  // namespace tessera
