/*
 * Builds a fresh view of the rules for each call and turns the greedy choice into one proposal,
 * leaving the level itself unchanged.
 */
#include "board/GameBot.h"

#include "board/LevelManager.h"
#include "data/ConfigStatistic.h"

namespace tessera {

GameBot::Move GameBot::Next(const LevelManager& levels, bool boosters) {
    view_.Fill(levels.Rules());
    const GreedyChoice::Choice choice = choice_.Choose(view_, random_);
    // Order is preference; when no booster qualifies, a stuck choice can still give a pick.
    if (choice.stuck && boosters) {
        if (ConfigStatistic::Hint() > 0 && GreedyChoice::HintFits(view_)) return {Action::Hint, {}};
        if (ConfigStatistic::Refresh() > 0 && levels.Rules().Board().BoardList().size() > 1)
            return {Action::Refresh, {}};
        if (ConfigStatistic::Undo() > 0 && !view_.tray.empty()) return {Action::Undo, {}};
    }
    if (choice.tile < 0) return {};
    return {Action::Pick, TileHandle(levels.TileOf(choice.tile))};
}

}  // namespace tessera
