#include "LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace tessera {

CurvePoint LevelCurve::At(int level) {
    const float n = static_cast<float>(level);
    CurvePoint point;
    // Tiles and pictures rise quickly through the first hundred levels and level off at about
    // 250 tiles and 20 pictures some hundreds of levels in.
    float tiles = 18.0f + 232.0f * (1.0f - std::exp(-(n - 3.0f) / 130.0f));
    float difficulty = 3.0f + 17.0f * (1.0f - std::exp(-(n - 2.0f) / 95.0f));
    if (level <= 100) {
        // A gentle wave of eight levels, and every fifth level a breather.
        tiles *= 1.0f + 0.1f * std::sin(n * 3.14159265f / 4.0f);
        point.breather = level % 5 == 0;
    } else {
        // Each ten climbs from the two breathers after a hard level to the next hard one.
        const int step = level % 10;
        point.hard = step == 0;
        point.breather = step == 1 || step == 2;
        const float climb = point.hard ? 1.0f : static_cast<float>(step - 3) / 6.0f;
        tiles *= 0.92f + 0.16f * climb;
        difficulty += point.hard ? 2.0f : climb - 0.5f;
    }
    if (point.breather) {
        tiles *= 0.75f;
        difficulty -= 2.0f;
    }
    point.tiles = std::max(18, static_cast<int>(std::lround(tiles / 3.0f)) * 3);
    point.difficulty = std::clamp(static_cast<int>(std::lround(difficulty)), 3, kMaxDifficulty);
    point.difficulty = std::min(point.difficulty, point.tiles / 3);
    point.boards = std::clamp(point.tiles / 35 + 1, 2, 8);
    return point;
}

}  // namespace tessera
