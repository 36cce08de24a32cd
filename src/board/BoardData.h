#pragma once
// One parsed board layout: boards bottom first, each with its origin and its tiles' offsets, in
// hundredths of a world unit (100 raw units = 1 world unit = the tile pitch).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace tessera {

struct BoardData {
    struct Pos {
        std::vector<int32_t> p{0, 0, 0};
        engine::Vec3 GetPosition() const;
        TESSERA_JSON_MEMBERS(p)
    };
    struct BoardConfig {
        std::vector<int32_t> p;
        std::vector<Pos> t = std::vector<Pos>(3);
        engine::Vec3 GetPosition() const;
        int Count() const { return static_cast<int>(t.size()); }
        TESSERA_JSON_MEMBERS(p, t)
    };

    std::vector<int32_t> p;
    std::vector<BoardConfig> l = std::vector<BoardConfig>(2);

    int TileCount() const;
    TESSERA_JSON_MEMBERS(p, l)

    // The stored layout text, with each tile position written as a bare [x,y,z], rewritten into
    // the JSON above by three literal replacements.
    static std::string RewriteStoredText(std::string text);
};

}  // namespace tessera
