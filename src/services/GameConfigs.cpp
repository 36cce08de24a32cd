/*
 * Answers static reads of the tuning values from the living instance, or from a constant default
 * set when there is none, so callers need no null test. The star count is the one value here that
 * changes during play, and its change is announced through NoticeCenter.
 */
#include "services/GameConfigs.h"

#include "core/NoticeCenter.h"

namespace tessera {

namespace {
// Filled from the member initialisers of Values, so the fallback equals a default-constructed
// instance.
const GameConfigs::Values kDefaults{};
}  // namespace

GameConfigs::GameConfigs(const Values& initial) : values(initial) {}

float GameConfigs::AdsTime() {
    return Instance() ? Instance()->values.AdsTime : kDefaults.AdsTime;
}

float GameConfigs::levelTime() {
    return Instance() ? Instance()->values.levelTime : kDefaults.levelTime;
}

float GameConfigs::timeBonus() {
    return Instance() ? Instance()->values.timeBonus : kDefaults.timeBonus;
}

int GameConfigs::RebornCount() {
    return Instance() ? Instance()->values.rebornCount : kDefaults.rebornCount;
}

int GameConfigs::levelStar() {
    return Instance() ? Instance()->_levelStar : 3;
}

void GameConfigs::SetLevelStar(int value) {
    GameConfigs* self = Instance();
    // Setting 2 over 2 raises nothing, so listeners hear real changes only.
    if (!self || self->_levelStar == value) return;
    // Stored before the raise, so a listener that calls levelStar() already reads the new count.
    self->_levelStar = value;
    NoticeCenter::LevelStarChange.Raise(value);
}

bool GameConfigs::GetRemoteIntValue(std::string_view /*key*/, int& value) {
    value = 0;
    return false;
}

bool GameConfigs::GetRemoteFloatValue(std::string_view /*key*/, float& value) {
    value = 0;
    return false;
}

bool GameConfigs::GetRemoteStringValue(std::string_view /*key*/, std::string& value) {
    value.clear();
    return false;
}

}  // namespace tessera
