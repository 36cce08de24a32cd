#pragma once
// Reading covered tiles from the driver's `state`: which tiles lie over which, which of them
// glow, and a screen point where a pointer reaches a tile that higher tiles partly hide.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tessera::testing {

// A board tile as the driver names it: its board and place.
inline std::string Where(const nlohmann::json& tile) {
    const auto& p = tile["pos"];
    char text[96];
    std::snprintf(text, sizeof text, "%d:%.3f,%.3f", tile["boardIndex"].get<int>(),
                  p[0].get<double>(), p[1].get<double>());
    return text;
}

// The board tiles lying over `tile`: a higher board, centres less than one unit apart.
inline std::set<std::string> Over(const nlohmann::json& board, const nlohmann::json& tile) {
    std::set<std::string> over;
    for (const auto& other : board) {
        const double dx = other["pos"][0].get<double>() - tile["pos"][0].get<double>();
        const double dy = other["pos"][1].get<double>() - tile["pos"][1].get<double>();
        if (other["boardIndex"].get<int>() > tile["boardIndex"].get<int>() &&
            dx * dx + dy * dy < 1.0)
            over.insert(Where(other));
    }
    return over;
}

inline std::set<std::string> Glowing(const nlohmann::json& board) {
    std::set<std::string> glowing;
    for (const auto& tile : board)
        if (tile["glow"] == true) glowing.insert(Where(tile));
    return glowing;
}

// Whether the screen point lies in `rect` (x, y, width, height); edges count as inside, so a
// point on a seam between two tiles is not taken as shown.
inline bool Inside(const nlohmann::json& rect, double x, double y) {
    const double left = rect[0].get<double>(), top = rect[1].get<double>();
    return x >= left && x <= left + rect[2].get<double>() && y >= top &&
           y <= top + rect[3].get<double>();
}

// A screen point on the part of `tile` that no higher tile hides, where a finger presses it;
// only points `wanted` accepts count.
inline std::optional<std::pair<double, double>> ShownPoint(
    const nlohmann::json& board, const nlohmann::json& tile,
    const std::function<bool(double, double)>& wanted = [](double, double) { return true; }) {
    const auto& r = tile["rect"];
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            const double x = r[0].get<double>() + r[2].get<double>() * i / 10;
            const double y = r[1].get<double>() + r[3].get<double>() * j / 10;
            const bool hidden =
                std::any_of(board.begin(), board.end(), [&](const nlohmann::json& other) {
                    return other["boardIndex"].get<int>() > tile["boardIndex"].get<int>() &&
                           Inside(other["rect"], x, y);
                });
            if (!hidden && wanted(x, y)) return std::make_pair(x, y);
        }
    return std::nullopt;
}

// The covered tile with the most tiles over it that a finger can still reach.
inline nlohmann::json MostCovered(const nlohmann::json& board) {
    nlohmann::json best;
    size_t most = 0;
    for (const auto& tile : board)
        if (tile["isLock"] == true && Over(board, tile).size() > most && ShownPoint(board, tile)) {
            most = Over(board, tile).size();
            best = tile;
        }
    return best;
}

}  // namespace tessera::testing
