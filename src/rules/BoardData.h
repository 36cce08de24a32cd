#pragma once
// A board layout as stored in the "LevelConfigs/<n>" resources: boards bottom first, every
// origin and tile offset in hundredths of a world unit. Reads the stored compact text through
// the game's three literal rewrites and writes text that survives them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tessera {

struct BoardData {
    // One tile position: its offset (x, y, z) from its board's origin.
    struct Pos {
        std::array<int, 3> p{};

        // The offset in world units.
        engine::Vec3 GetPosition() const;
    };

    // One board (layer).
    struct BoardConfig {
        std::array<int, 3> p{};  // the board's origin (x, y, z)
        std::vector<Pos> t;      // the board's tiles, in placing order

        // The origin in world units.
        engine::Vec3 GetPosition() const;
        int Count() const { return static_cast<int>(t.size()); }
    };

    // The most tiles a playable layout may hold: ten times the largest shipped one. Beyond it a
    // board would no longer fit a frame's work, so the reader refuses it.
    static constexpr int kMaxTiles = 3000;
    // The longest stored text read: room for kMaxTiles positions of any size a layout uses, so a
    // far larger text is refused before it is parsed at all.
    static constexpr size_t kMaxTextBytes = 64 * kMaxTiles + 4096;

    std::vector<int> p{0, 0, 0};  // a position of the whole layout: carried, read by nothing
    std::vector<BoardConfig> l;   // the boards; index k lies above every board below k

    // The sum of Count() over every board.
    int TileCount() const;
    // Why the layout cannot be played (no tiles, a count that is no multiple of 3, more than
    // kMaxTiles), or empty when it can.
    std::string Unplayable() const;

    // The three replacements "[[", "],[", "]]" applied to the whole stored text, in that order.
    static std::string Rewrite(std::string_view stored);

    // Rewrites and parses stored text; on failure returns nothing and says why in `error`.
    // Positions and origins need at least three integers; only the first three are kept. A text
    // holding more than kMaxTiles positions is refused while it is read.
    static std::optional<BoardData> Parse(std::string_view stored, std::string* error = nullptr);

    // The compact stored form: tile offsets as bare [x,y,z], no whitespace.
    std::string Write() const;
};

}  // namespace tessera
