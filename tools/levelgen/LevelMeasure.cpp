#include "LevelMeasure.h"

#include "rules/LevelModel.h"

namespace tessera {

LevelMeasure LevelMeasure::Run(const BoardData& layout, int difficulty, int deals, uint64_t seed,
                               BoosterBudget budget) {
    LevelMeasure measure;
    LevelModel level;
    for (int d = 0; d < deals; ++d) {
        engine::Random deal(seed + static_cast<uint64_t>(d));
        if (!level.Load(layout, difficulty, deal)) return measure;
        Bot bot(~(seed + static_cast<uint64_t>(d)));
        ++measure.deals;
        if (bot.Play(level, budget) == LevelResult::Won) ++measure.wins;
    }
    return measure;
}

}  // namespace tessera
