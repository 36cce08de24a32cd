/*
 * Takes a level from its catalogue record to play, continue and reward. The InitLevel state starts
 * the build, which calls back into PrepareLevel for the record and layout. During play the rules
 * decide first, and tile views, tray, sounds and events follow their answer. tileViews is indexed
 * by the rules' tile index, so rules and views must be replaced together. isDoAcction marks a
 * running action, and busyToken_ settles which delayed Settle may clear it.
 */
#include "board/LevelManager.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "board/GameObjectManager.h"
#include "board/JsonHelper.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "core/ItemType.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace tessera {

namespace {
std::string VectorText(engine::Vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return text;
}

}  // namespace

void LevelManager::Awake() {
    // An instance that fails to register subscribes to nothing, so it does not handle the same
    // events a second time.
    if (!RegisterSingleton()) return;
    stateSubscription_ = GameManager::OnGameStateChanged.Subscribe(
        [this](GameState state) { GameManager_OnGameStateChanged(state); });
    collectedSubscription_ = NoticeCenter::OnTileCollected.Subscribe(
        [this](int32_t id, int32_t count) { OnTileCollected(id, count); });
}

void LevelManager::Update() {
    if (GameManager::State() != GameState::Play || levelTime <= 0) return;
    // A player behind a full-screen ad cannot play on, so the clock waits for the card to close
    // (a continue video has already resumed the level while its card is still up).
    if (AdsManager::IsFullScreenAdShowing()) return;
    // Clamped so that listeners never get a negative time: 0.01 s left and a 0.02 s frame send 0.
    // That 0 is sent once, because the guard above then returns until time is added.
    levelTime = std::max(levelTime - GetEngine().time.deltaTime().ToFloat(), 0.0f);
    NoticeCenter::OnTimeTick.Raise(levelTime);
}

void LevelManager::LoadGameData() {
    auto* self = Instance();
    if (!self) return;
    auto& engine = self->GetEngine();
    const auto text = engine.resources.LoadText("Level");
    std::string problem;
    // The list is replaced on failure too: a missing or unreadable text leaves it empty, and
    // PrepareLevel then refuses to start a level.
    self->LevelDatas =
        text ? JsonHelper::FromUnFixJson<Level>(*text, &problem) : std::vector<Level>{};
    if (!text)
        engine.log.Error("Level catalogue: the resource \"Level\" is missing");
    else if (!problem.empty())
        engine.log.Error("Level catalogue: " + problem);
    engine.log.Info("Load: " + std::to_string(self->LevelDatas.size()) + " Level");

    // Raised even when the catalogue failed, since stock and player level come from
    // ConfigStatistic and not from the records.
    NoticeCenter::OnItemChanged.Raise({static_cast<int>(ItemType::Undo), ConfigStatistic::Undo()});
    NoticeCenter::OnItemChanged.Raise({static_cast<int>(ItemType::Hint), ConfigStatistic::Hint()});
    NoticeCenter::OnItemChanged.Raise(
        {static_cast<int>(ItemType::Refresh), ConfigStatistic::Refresh()});
    NoticeCenter::LevelUpdateEvent.Raise(ConfigStatistic::Level());
}

// ---- Layout number and layout read ----

int LevelManager::ChooseRecordNumber(int playerLevel) {
    const int count = static_cast<int>(LevelDatas.size());
    if (playerLevel >= 1 && playerLevel <= count) return playerLevel;
    if (playerLevel < 1) return 1;
    // Replays draw from 500 to 4999, limited to the records the catalogue holds.
    const int high = std::min(5000, count + 1);
    // Range leaves out its upper end. With 6000 records the draw is 500 to 4999; with 300, high is
    // 301 and low 300, so record 300 is the one result. An empty catalogue would give 0, which
    // PrepareLevel rules out before calling.
    const int low = std::min(500, high - 1);
    return GetEngine().random.Range(low, high);
}

int LevelManager::ChooseLayoutNumber(int recordNumber) {
    // With maxCurrentLevel 1000, record 800 keeps layout 800 and record 1200 draws one from 500 to
    // 1000. With 200, record 1200 draws from 1 to 200. The result is at least 1, even if
    // maxCurrentLevel is 0.
    const int last = std::max(1, maxCurrentLevel);
    if (recordNumber <= last) return std::max(1, recordNumber);
    return GetEngine().random.Range(std::max(1, last - 500), last + 1);
}

// Writes `out` only on success, so a refused layout leaves the caller's board data as it was.
bool LevelManager::ReadLayout(int number, BoardData& out) {
    auto& log = GetEngine().log;
    const std::string name = std::string(kLayoutFolder) + "/" + std::to_string(number);
    const auto text = GetEngine().resources.LoadText(name);
    if (!text) {
        log.Error("Layout " + std::to_string(number) + " refused: the resource is missing");
        return false;
    }
    std::string problem;
    std::optional<BoardData> parsed = BoardData::Parse(*text, &problem);
    // Parsing alone is not enough: Unplayable gives an empty text for a layout that can be built,
    // so from here an empty `problem` means accepted.
    if (parsed) problem = parsed->Unplayable();
    if (!problem.empty()) {
        log.Error("Layout " + std::to_string(number) + " refused: " + problem);
        return false;
    }
    out = std::move(*parsed);
    return true;
}

bool LevelManager::IsHardLevel(int playerLevel) {
    const auto* self = Instance();
    if (!self) return false;
    const auto& catalogue = self->LevelDatas;
    if (playerLevel >= 1 && playerLevel <= static_cast<int>(catalogue.size()))
        return catalogue[static_cast<size_t>(playerLevel - 1)].Hard;
    // A level outside the catalogue has no record of its own, just the one PrepareLevel picked for
    // it, so the answer is known for the prepared level alone and is false for others.
    return self->level.LevelID == playerLevel && self->level.Hard;
}

bool LevelManager::PrepareLevel() {
    auto* self = Instance();
    if (!self) return false;
    auto& log = self->GetEngine().log;
    self->isDoAcction = false;
    // A Settle still waiting from the previous level holds an older token, so it cannot clear the
    // flag of an action begun in this one.
    ++self->busyToken_;
    GameConfigs::SetLevelStar(3);
    self->levelTime = GameConfigs::levelTime();

    if (self->DebugLevel > 0) ConfigStatistic::SetLevel(self->DebugLevel);
    const int playerLevel = ConfigStatistic::Level();
    if (self->LevelDatas.empty()) {
        log.Error("Level: the catalogue is empty; no level can start");
        return false;
    }
    const int record = self->ChooseRecordNumber(playerLevel);
    // A copy, so the LevelID changes below do not reach the catalogue.
    self->level = self->LevelDatas[static_cast<size_t>(record - 1)];
    // The loop below steps down past refused layouts: if 120 and 119 are refused, 118 is played.
    // It ends at 0 when none down to 1 can be used.
    int layout = self->ChooseLayoutNumber(record);
    self->level.LevelID = layout;
    while (layout >= 1 && !self->ReadLayout(layout, self->boardData)) --layout;
    // Set back only after the search, because IsHardLevel compares it with the player's level. ID
    // stays the record's.
    self->level.LevelID = playerLevel;
    self->layoutNumber = layout;
    log.Info("Levels: " + std::to_string(self->LevelDatas.size()));
    if (layout < 1) {
        log.Error("Level: no layout at or below the chosen one can be built");
        // Refused reads leave boardData alone, so it could still hold the last level's layout.
        self->boardData = BoardData{};
        return false;
    }
    return true;
}

// ---- Play ----

void LevelManager::GameManager_OnGameStateChanged(GameState state) {
    TileTray* t = tray.Get();
    switch (state) {
        case GameState::MainMenu:
            replay.Stop();
            history.Clear();
            GameObjectManager::ResetObjects();
            // Rules and views are dropped together, so a Settle that fires later finds no view of
            // the old level.
            rules_ = LevelModel{};
            tileViews.clear();
            if (t) {
                t->Reset();
                if (t->render) t->render->SetActive(false);
            }
            break;
        case GameState::LoadGame:
            if (t && t->render) t->render->SetActive(false);
            break;
        case GameState::InitLevel:
            replay.Stop();
            if (t && t->render) t->render->SetActive(true);
            // Stops a build that still runs, so asking for a level twice does not leave two builds
            // filling the same board.
            GameObjectManager::StartBuild();
            break;
        case GameState::Continue:
            Continue();
            break;
        default:
            break;
    }
}

// Null is an ordinary answer, for -1, for an index past the views and for a handle that holds no
// tile, so callers must allow for it.
Tile* LevelManager::TileOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tileViews.size()) return nullptr;
    return tileViews[static_cast<size_t>(index)].Get();
}

// Follows the rules' board order and skips tiles without a view, so the result can be shorter than
// the rules' list.
std::vector<Tile*> LevelManager::Tiles() const {
    std::vector<Tile*> board;
    board.reserve(rules_.Board().BoardList().size());
    for (int index : rules_.Board().BoardList())
        if (Tile* tile = TileOf(index)) board.push_back(tile);
    return board;
}

void LevelManager::PickTile(Tile* tile, bool isForce) {
    if (auto* self = Instance(); self && tile) self->AddTileToTray(tile, isForce);
}

void LevelManager::AddTileToTray(Tile* tile, bool isForce) {
    // A tile that shows no tile of this level's rules is refused as the rules refuse a stranger.
    const int index = TileOf(tile->index) == tile ? tile->index : -1;
    // A player's own pick that the rules will take is a position to look back on after a loss.
    if (!isForce && index >= 0 && rules_.Result() == LevelResult::Playing &&
        rules_.Board().Tile(index).place == TilePlace::Board && !rules_.Board().IsLock(index) &&
        rules_.Tray().Count() < rules_.Tray().Capacity())
        history.BeforePick(rules_, index);
    // The history is given the position before this call can change it. A stranger's -1 is passed
    // on as well, so the refusal comes from the rules.
    const PickResult picked = rules_.PickTile(index, isForce);
    if (picked == PickResult::Locked) {
        GetEngine().log.Info("Tile: " + VectorText(tile->boardLocalPosition.xy()) + " locked");
        // Nothing moved, so a locked tile gets no move sound, vibration or new covering, just this
        // event.
        OnTileLocked.Raise(*tile);
        return;
    }
    SoundManager::Play("move");
    VibrationManager::TriggerLightImpact();
    // A refused tile (the tray is full, or holds it) stays where it is, still covering and still
    // counted for the win.
    if (picked == PickResult::Added)
        if (TileTray* t = tray.Get()) t->AddTile(tile);
    UpdateLockTiles();
}

// The rules recount first, then a view is touched only where its lock differs from theirs. The
// event comes last, so its listeners find views and rules in agreement.
void LevelManager::UpdateLockTiles() {
    rules_.UpdateLockTiles();
    const BoardModel& board = rules_.Board();
    for (int index : board.BoardList()) {
        Tile* tile = TileOf(index);
        const bool locked = board.IsLock(index);
        if (tile && tile->isLock() != locked) tile->SetisLock(locked);
    }
    OnLocksUpdated.Raise();
}

// The identity test comes first because a tile's index may name another tile's place in this
// level; CoverCount is then not asked about it.
bool LevelManager::IsLockTile(const Tile& tile) const {
    return TileOf(tile.index) == &tile && rules_.Board().CoverCount(tile.index) > 0;
}

// Compares x and y alone. Height is left out, so true means the two overlap, not that `check` is
// the upper one.
bool LevelManager::TsTileUpper(const Tile& root, const Tile& check) {
    return BoardModel::Overlaps(root.boardLocalPosition.x, root.boardLocalPosition.y,
                                check.boardLocalPosition.x, check.boardLocalPosition.y);
}

void LevelManager::OnTileCollected(int /*id*/, int count) {
    levelTime += GameConfigs::timeBonus();
    // Quick successive triples climb in pitch, up to the fifth.
    const TileTray* t = tray.Get();
    // Without a tray the combo is 1. Combo 1 plays "Collect", 3 plays "Collect-x3", and 7 is held
    // at "Collect-x5".
    const int combo = std::min(t ? t->Combo() : 1, 5);
    SoundManager::Play(combo <= 1 ? std::string("Collect") : "Collect-x" + std::to_string(combo));
    // Both tests are needed: a count of 0 while tiles remain on the board does not end the level.
    if (count == 0 && rules_.Board().BoardList().empty())
        GameManager::DoWaitTo(0.5f, [] { GameManager::GameComplete(); });
}

void LevelManager::Continue() {
    isDoAcction = true;
    // The token is captured by value. If this action takes 7 and another one raises busyToken_ to
    // 8 before the delay ends, Settle(7) leaves the flag to the later action.
    const int token = ++busyToken_;
    // Four undos, each with its sound, whether or not a tile came back.
    for (int i = 0; i < 4; ++i) SoundManager::Play("move");
    for (int index : rules_.Continue()) ReturnToBoard(TileOf(index));
    if (TileTray* t = tray.Get()) t->AnnounceCount();
    // The flag stays set for as long as a tray move lasts, and the covering is brought up to date
    // after it.
    AfterRealtime(TrayMoveDuration(), [this, token] { Settle(token); });
}

void LevelManager::NextLevel() {
    // No level number is raised here. PrepareLevel reads it from ConfigStatistic, so the new one
    // must be stored before the build gets there.
    GameManager::Restart();
}

// ---- Rewards ----

std::vector<LevelReward> LevelManager::GetLevelReward(int level) {
    const LevelReward undo{static_cast<int>(ItemType::Undo), 1};
    const LevelReward refresh{static_cast<int>(ItemType::Refresh), 1};
    const LevelReward hint{static_cast<int>(ItemType::Hint), 1};
    if (level <= 2) return {undo, refresh, hint};
    if (level % 2 == 0) return {};
    // Odd levels from 3 on go round a cycle of four: 3 gives all three boosters, 5 undo, 7
    // refresh, 9 hint, and 11 all three again. Levels up to 2 returned above, so the dividend is
    // not negative.
    switch (((level - 3) / 2) % 4) {
        case 0:
            return {undo, refresh, hint};
        case 1:
            return {undo};
        case 2:
            return {refresh};
        default:
            return {hint};
    }
}

std::vector<LevelReward> LevelManager::GetCurrentLevelRewards() {
    const auto* self = Instance();
    // DebugLevel is asked first because PrepareLevel stores it only when a level starts.
    const int level = self && self->DebugLevel > 0 ? self->DebugLevel : ConfigStatistic::Level();
    return GetLevelReward(level);
}

bool LevelManager::IsGetRewardCurrenLevel() {
    const auto* self = Instance();
    // Claims go by the record's ID, not the player's level, so a replay that draws the same record
    // asks about the same claim. SetClarmCurrenLevelReward must keep using this key.
    return self && ConfigStatistic::IsGetReward(self->level.ID);
}

void LevelManager::SetClarmCurrenLevelReward() {
    if (const auto* self = Instance()) ConfigStatistic::CheckLevelReward(self->level.ID);
}

// Despite the name, `amount` is combined with the present stock through Sum and does not replace
// it. An id other than these three changes nothing.
void LevelManager::SetItems(int id, int amount) {
    switch (static_cast<ItemType>(id)) {
        case ItemType::Undo:
            ConfigStatistic::SetUndo(ConfigStatistic::Sum(ConfigStatistic::Undo(), amount));
            break;
        case ItemType::Refresh:
            ConfigStatistic::SetRefresh(ConfigStatistic::Sum(ConfigStatistic::Refresh(), amount));
            break;
        case ItemType::Hint:
            ConfigStatistic::SetHint(ConfigStatistic::Sum(ConfigStatistic::Hint(), amount));
            break;
        default:
            break;
    }
}

// ---- Settling ----

void LevelManager::AfterRealtime(float seconds, std::function<void()> done) {
    // Real time keeps a pause from holding back Settle and leaving isDoAcction set. The target
    // ties the call to this component, whose bare `this` the callback holds.
    GetEngine().tweens.DelayedCall(seconds, std::move(done), true).SetTarget(*this);
}

void LevelManager::Settle(int token) {
    // Runs for an outdated token too; only the flag depends on the token.
    UpdateLockTiles();
    // A later booster, continue or level start owns the flag now.
    if (token == busyToken_) isDoAcction = false;
}

float LevelManager::TrayMoveDuration() const {
    const TileTray* t = tray.Get();
    // Taken from the tray so that the wait in Continue matches its moves; without a tray it is 0.4
    // s.
    return t ? t->tileMoveDuration : 0.4f;
}

}  // namespace tessera
