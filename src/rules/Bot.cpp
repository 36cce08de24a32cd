#include "rules/Bot.h"

namespace tessera {

int Bot::ChooseTile(const LevelModel& level) {
    return Choose(level).tile;
}

GreedyChoice::Choice Bot::Choose(const LevelModel& level) {
    view_.Fill(level);
    return choice_.Choose(view_, random_);
}

bool Bot::UseBooster(LevelModel& level, BoosterBudget& budget) {
    // view_ still shows the level as the choice that found it stuck saw it. Moves are instant,
    // so the tray clears and the covering shows at once.
    if (budget.hints > 0 && GreedyChoice::HintFits(view_) && level.Hint()) {
        --budget.hints;
        level.Settle();
        return true;
    }
    if (budget.refreshes > 0 && !level.SwapTiles(random_).empty()) {
        --budget.refreshes;
        level.UpdateLockTiles();
        return true;
    }
    if (budget.undos > 0 && level.Undo()) {
        --budget.undos;
        level.UpdateLockTiles();
        return true;
    }
    return false;
}

LevelResult Bot::Play(LevelModel& level, BoosterBudget budget) {
    while (level.Result() == LevelResult::Playing) {
        const GreedyChoice::Choice choice = Choose(level);
        if (choice.stuck && UseBooster(level, budget)) continue;
        const int tile = choice.tile;
        if (tile < 0 || level.PickTile(tile) != PickResult::Added) break;
        level.Settle();
        if (level.Result() == LevelResult::Lost && budget.continues > 0) {
            --budget.continues;
            level.Continue();
            level.UpdateLockTiles();
        }
    }
    return level.Result();
}

}  // namespace tessera
