// A stored layout through the layout reader, then a whole play of the rules model on it: the
// greedy bot with every booster and continue, which touches the deal, the covers, the tray and
// the undo history.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Random.h"
#include "rules/BoardData.h"
#include "rules/Bot.h"
#include "rules/LevelModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the difficulty (distinct pictures) and the seed.
    const int difficulty = 1 + data[0] % 24;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto layout = tessera::BoardData::Parse(text);
    if (!layout) return 0;
    // What the reader accepts must survive its own writer.
    const auto again = tessera::BoardData::Parse(layout->Write());
    if (!again || again->TileCount() != layout->TileCount()) __builtin_trap();

    engine::Random random(data[0]);
    tessera::LevelModel level;
    if (!level.Load(*layout, difficulty, random)) return 0;
    tessera::Bot bot(data[0]);
    bot.Play(level, {.hints = 3, .undos = 3, .refreshes = 3, .continues = 2});
    return 0;
}
