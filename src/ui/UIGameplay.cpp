/*
 * Drives the HUD during a level: level caption, booster stock tiles, pause and gift buttons, and
 * the counting score. Level and stock notifications push changes in, and a Show rewrites the
 * caption, tiles and gift button. Stock flows from SetItems into the items copy and on through
 * ShowItem to a tile. Pause and booster presses go the other way, through small wrappers that
 * check the game state before they call the managers.
 */
#include "ui/UIGameplay.h"

#include <cmath>
#include <memory>
#include <string>

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/SoundManager.h"
#include "ui/GiftOffer.h"

namespace tessera {

namespace {

// Runs `action` only while a level is being played; the click sounds either way.
std::function<void()> InPlay(void (*action)()) {
    return [action] {
        if (GameManager::State() == GameState::Play) action();
        SoundManager::Play("button-click");
    };
}

// A booster that ran has made its own sound; the click answers a press that did nothing else (not
// in play, busy, or an empty stock that offers a video).
std::function<void()> Booster(bool (*use)()) {
    return [use] {
        // The state test comes first, so use() is not called outside Play; a false from either
        // side leads to the click.
        const bool ran = GameManager::State() == GameState::Play && use();
        if (!ran) SoundManager::Play("button-click");
    };
}

}  // namespace

UIGameplay::UIGameplay() = default;

UIGameplay::UIGameplay(const std::function<void(UIGameplay&)>& link) {
    link(*this);
}

void UIGameplay::Awake() {
    UIBase::Awake();
    levelSubscription =
        NoticeCenter::LevelUpdateEvent.Subscribe([this](int32_t value) { SetTextLevel(value); });
}

void UIGameplay::Init() {
    // OnStateChange may call this too, and a second pass would add the listeners again, so that
    // one press acted twice.
    if (IsInit()) return;
    MarkInitialised();  // the HUD stays in None until it is first shown or hidden
    itemSubscription =
        NoticeCenter::OnItemChanged.Subscribe([this](LevelReward obj) { SetItems(obj); });
    if (pauseBtn) pauseBtn->AddListener(InPlay(&GameManager::Pause));
    if (hintBtn) hintBtn->AddListener(Booster(&LevelManager::UseHint));
    if (undoBtn) undoBtn->AddListener(Booster(&LevelManager::UseUndo));
    if (refreshBtn) refreshBtn->AddListener(Booster(&LevelManager::UseRefresh));
    if (giftBtn)
        giftBtn->AddListener([this] {
            SoundManager::Play("button-click");
            GetGift();
        });
    lastValue = 0;
}

void UIGameplay::OnStateChange(UIObjectState state) {
    if (!IsInit()) Init();
    if (state != UIObjectState::Show) return;
    SetTextLevel(ConfigStatistic::Level());
    lastValue = 0;
    UpdateUIItems();
    CheckGift();
}

void UIGameplay::SetTextLevel(int value) {
    if (textLevel) textLevel->text = "Level " + std::to_string(value);
    if (hardTag) hardTag->SetActive(LevelManager::IsHardLevel(value));
}

void UIGameplay::ShowItem(const LevelReward& entry) {
    // Ids start at 1: id 2 with amount 0 goes to uiItems[1], writes "0" and shows the badge. Id 0
    // gives -1 and is dropped, as is an id past the last tile.
    const int index = entry.id - 1;
    if (index < 0 || index >= static_cast<int>(uiItems.size())) return;
    UIItemReward* tile = uiItems[static_cast<size_t>(index)];
    if (!tile) return;
    tile->SetAmount(std::to_string(entry.amount));
    tile->ShowBonus(entry.amount <= 0);
}

void UIGameplay::UpdateUIItems() {
    for (const LevelReward& entry : items) ShowItem(entry);
}

void UIGameplay::SetItems(LevelReward obj) {
    for (LevelReward& entry : items) {
        // An id without an entry in items changes nothing, so the list has to be filled before
        // stock changes can reach the tiles.
        if (entry.id != obj.id) continue;
        entry.amount = obj.amount;
        ShowItem(entry);
    }
}

void UIGameplay::CheckGift() {
    if (giftBtn) giftBtn->GetNode().SetActive(GiftOffer::IsDueNow(GetEngine()));
}

void UIGameplay::GetGift() {
    // The video may answer after this screen is gone.
    const engine::Ref<UIGameplay> self = this;
    GiftOffer::Open(GetEngine(), [self] {
        if (UIGameplay* hud = self.Get(); hud && hud->giftBtn)
            hud->giftBtn->GetNode().SetActive(false);
    });
}

void UIGameplay::ConfigStatisties_ScoreUpdateEvent(int value) {
    // Zero passes even when lastValue is already 0, so a reset still writes the text.
    if (value != 0 && value == lastValue) return;
    auto& tweens = GetEngine().tweens;
    tweens.Kill(scoreTween);
    // The tween's lambdas outlive this call, so they share the running value on the heap. It stays
    // a float and is rounded only for the text: 4.6 shows as 5.
    auto shown = std::make_shared<float>(static_cast<float>(lastValue));
    scoreTween = tweens
                     .To([shown] { return *shown; },
                         [this, shown](float v) {
                             *shown = v;
                             if (scoreText) scoreText->text = std::to_string(std::lround(v));
                         },
                         static_cast<float>(value), 0.1, *this)
                     .OnComplete([this, value] { lastValue = value; });
}

}  // namespace tessera
