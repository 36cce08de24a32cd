#pragma once
// The level curve as a picture: the win rate of every level, without boosters and with them,
// hard levels marked, so the rhythm of the curve is seen at a glance in the level report.
#include <string>
#include <vector>

namespace tessera {

struct CurveChartPoint {
    double without = 0;  // win rate without boosters, 0..1
    double with = 0;     // win rate with boosters, 0..1
    bool hard = false;
};

class CurveChart {
  public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 640;
    static constexpr int kMargin = 40;

    // One point per level from level 1; a grid line every 10 % (the 10 % line stronger, the
    // least any level past 100 may be won) and every hundred levels. False, with `error`, when
    // the file cannot be written.
    static bool Write(const std::vector<CurveChartPoint>& points, const std::string& path,
                      std::string* error);
};

}  // namespace tessera
