/*
 * Shows short hints during play: a pointing hand for the first pick of level 1, a line about pairs
 * in level 2, and one line for each booster in stock that has not been explained yet. Game state,
 * tray, item and option events drive it; Say puts a line up and Quiet takes it down. The field
 * showing_ records which hint is up, and booster lines wait until it is None. Booster hints are
 * remembered in the preference store, the other two only in flags reset at each level's start.
 */
#include "ui/PlayTips.h"

#include <array>

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"
#include "ui/UITip.h"

namespace tessera {

namespace {

struct BoosterTip {
    ItemType item;
    const char* name;  // in the store key
    const char* line;
    const char* emoji;
    // Reads the current stock when called, so the table itself never goes stale.
    int (*stock)();
};

// The order is the priority: NextBoosterTip takes the first entry that qualifies.
const std::array<BoosterTip, 3> kBoosterTips = {{
    {ItemType::Undo, "undo", "Undo sends your last tile back", "↩️", &ConfigStatistic::Undo},
    {ItemType::Refresh, "refresh", "Shuffle mixes the tiles on the board", "🔄",
     &ConfigStatistic::Refresh},
    {ItemType::Hint, "hint", "Hint picks three alike for you", "💡", &ConfigStatistic::Hint},
}};

// The hand rests a little below and right of the tile's centre, its fingertip on the tile.
constexpr engine::Vec3 kHandOffset{0.3f, -0.45f, -0.5f};
constexpr float kHandSize = 0.9f;
constexpr float kHandBob = 0.14f;

UITip* Tip() {
    auto* ui = UIManager::Instance();
    return ui ? ui->uiTip : nullptr;
}

}  // namespace

const char* PlayTips::Name(Kind kind) {
    switch (kind) {
        case Kind::FirstPick:
            return "firstPick";
        case Kind::Pair:
            return "pair";
        case Kind::Booster:
            return "booster";
        default:
            return "none";
    }
}

// Undo gives "tip-undo-". An item without a table entry gives an empty string.
std::string PlayTips::SeenKey(ItemType item) {
    for (const BoosterTip& tip : kBoosterTips)
        if (tip.item == item) return std::string("tip-") + tip.name + "-";
    return {};
}

bool PlayTips::HandShown() const {
    return hand_ && hand_->ActiveSelf();
}

void PlayTips::Awake() {
    // Made once and hidden; PointAtFreeTile later moves it to the board and shows it.
    hand_ = &GetScene().CreateNode("TipHand", &GetNode());
    auto& sprite = hand_->AddComponent<engine::SpriteRenderer>(*world_);
    sprite.SetSprite(engine::Sprite::Emoji("👆"));
    sprite.size = {kHandSize, kHandSize};
    sprite.preserveAspect = true;
    hand_->SetActive(false);

    subscriptions_.push_back(
        GameManager::OnGameStateChanged.Subscribe([this](GameState state) { OnState(state); }));
    subscriptions_.push_back(
        tray_->OnCountChanged.Subscribe([this](int count) { OnTrayCount(count); }));
    // Ends the pair line only; a booster line stays until its timer runs out.
    subscriptions_.push_back(NoticeCenter::OnTileCollected.Subscribe([this](int32_t, int32_t) {
        if (showing_ == Kind::Pair) Quiet();
    }));
    // A booster just gained may be one whose line has not been shown, so the table is searched
    // again.
    subscriptions_.push_back(NoticeCenter::OnItemChanged.Subscribe([this](LevelReward) {
        if (GameManager::State() == GameState::Play) NextBoosterTip();
    }));
    subscriptions_.push_back(
        GameOptions::OnChanged.Subscribe([this](std::string_view key, bool on) {
            if (key == kOption && !on) Quiet();
        }));
}

void PlayTips::OnState(GameState state) {
    switch (state) {
        case GameState::InitLevel:
            picked_ = false;
            pairTold_ = false;
            Quiet();
            break;
        case GameState::Play:
            if (!GameOptions::IsOn(kOption)) return;
            // Holds again when play resumes from a pause before the first pick, so the line and
            // the hand are put up anew. The 0 seconds below mean no timer: the hint stays until a
            // pick or another Quiet.
            if (ConfigStatistic::Level() == 1 && !picked_ && tray_->Tiles().empty()) {
                Say(Kind::FirstPick, "Tap a tile with nothing on top of it", "👆", 0);
                PointAtFreeTile();
                return;
            }
            NextBoosterTip();
            break;
        case GameState::Pause:
            break;
        default:
            // The level is over or left: nothing of it stays on screen.
            Quiet();
            break;
    }
}

void PlayTips::OnTrayCount(int count) {
    // A tray that has just emptied is not a pick.
    if (count <= 0) return;
    if (!picked_) {
        picked_ = true;
        if (showing_ == Kind::FirstPick) {
            // Quiet has to come first, since NextBoosterTip returns while any hint is showing.
            Quiet();
            NextBoosterTip();
        }
    }
    if (pairTold_ || ConfigStatistic::Level() != 2 || !GameOptions::IsOn(kOption)) return;
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const auto& slots = levels->Rules().Tray().Tiles();
    // Compares neighbours only: ids 5, 7, 7 match at i = 2, while 7, 5, 7 would not.
    for (size_t i = 1; i < slots.size(); ++i)
        if (slots[i].id == slots[i - 1].id) {
            // Limits the line to once a level, as the flag is cleared only at InitLevel. Say
            // replaces a booster line that is still up.
            pairTold_ = true;
            Say(Kind::Pair, "Three alike clear: find one more", "✨", kPairSeconds);
            return;
        }
}

void PlayTips::NextBoosterTip() {
    if (showing_ != Kind::None || !GameOptions::IsOn(kOption)) return;
    if (GameManager::State() != GameState::Play) return;
    engine::PrefStore& prefs = GetEngine().prefs;
    for (const BoosterTip& tip : kBoosterTips) {
        const std::string key = SeenKey(tip.item);
        // Skips boosters that are out of stock or already explained. With undo 1, refresh 0 and
        // hint 2, all unseen, undo is told now and hint when the undo line's timer ends.
        if (tip.stock() <= 0 || prefs.GetInt(key, 0) != 0) continue;
        // Written to the store, so a booster's line is not repeated in later levels.
        prefs.SetInt(key, 1);
        Say(Kind::Booster, tip.line, tip.emoji, kBoosterSeconds);
        return;
    }
}

void PlayTips::Say(Kind kind, const std::string& line, const std::string& emoji, double seconds) {
    UITip* tip = Tip();
    // Without the tip widget nothing is recorded, so showing_ never names a line that was not put
    // up.
    if (!tip) return;
    showing_ = kind;
    line_ = line;
    tip->Say(line, emoji);
    engine::TweenManager& tweens = GetEngine().tweens;
    // The timer of the line being replaced would otherwise fire later and close the new one early.
    tweens.Kill(timer_);
    timer_ = {};
    if (seconds > 0)
        timer_ = tweens
                     .DelayedCall(seconds,
                                  [this] {
                                      // The running call clears its own handle first, so Quiet has
                                      // no finished timer to kill.
                                      timer_ = {};
                                      Quiet();
                                      // The next booster's line waits its turn.
                                      NextBoosterTip();
                                  })
                     .SetTarget(*this);
}

// Returns to the idle state from any hint and may be called when none is up. The widget is closed
// only if a hint of this class is showing, so a line put there by other code is left alone.
void PlayTips::Quiet() {
    GetEngine().tweens.Kill(timer_);
    timer_ = {};
    GetEngine().tweens.Kill(handTween_);
    handTween_ = {};
    if (hand_) hand_->SetActive(false);
    if (showing_ != Kind::None)
        if (UITip* tip = Tip()) tip->Close();
    showing_ = Kind::None;
    line_.clear();
}

void PlayTips::PointAtFreeTile() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->boardParent) return;
    const Tile* target = nullptr;
    // Takes the first unlocked tile in list order, not the nearest or the topmost. If all are
    // locked, the text stands without a hand.
    for (const Tile* tile : levels->Tiles())
        if (!tile->isLock()) {
            target = tile;
            break;
        }
    if (!target) return;
    // On the board node, over every tile, so the hand stays on its tile wherever the camera is.
    hand_->SetParent(levels->boardParent, false);
    const engine::Vec3 rest = target->Tf->localPosition + kHandOffset;
    hand_->localPosition = rest;
    hand_->SetActive(true);
    // Rises by kHandBob and sinks back, 0.45 s each way, without end; the handle is kept because
    // only killing the tween in Quiet stops it here.
    handTween_ = GetEngine()
                     .tweens.Move(*hand_, rest + engine::Vec3{0, kHandBob, 0}, 0.45)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace tessera
