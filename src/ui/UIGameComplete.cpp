#include "ui/UIGameComplete.h"

#include <string>

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/ReviewManager.h"
#include "ui/UIManager.h"

namespace tessera {

void UIGameComplete::Awake() {
    UIBase::Awake();
    if (clarmLabel) clarmText_ = clarmLabel->text;
    // While it cannot be pressed (a video playing, or the doubling paid) the offer fades
    // instead of darkening its colours.
    if (clarmBtn) clarmBtn->disabledTint = {1, 1, 1, 0.6f};
    // Silent, unlike the game over screen's buttons.
    if (clarmBtn) clarmBtn->AddListener([this] { WatchVideoX2Clarm(); });
    if (nextBtn) nextBtn->AddListener([] { LevelManager::NextLevel(); });
    if (homeBtn) homeBtn->AddListener([] { GameManager::MainMenu(); });
}

void UIGameComplete::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    switch (state) {
        case UIObjectState::Show:
            // The level number first, so the rewards fetched belong to the new number. Past the
            // catalogue's end its records replay, so the count goes on to its highest value.
            ConfigStatistic::SetLevel(ConfigStatistic::Sum(ConfigStatistic::Level(), 1));
            HideAllStar();
            // What will be paid is known now: shown from the first frame, paid once shown.
            UpdateUIReward();
            break;
        case UIObjectState::Hide:
            GetEngine().routines.Stop(animation);
            HideAllStar();
            break;
        case UIObjectState::HideComplete:
            // A forced hide skips Hide; the animation must not run on behind it.
            GetEngine().routines.Stop(animation);
            break;
        case UIObjectState::ShowComplete:
            GetEngine().routines.Stop(animation);
            animation = GetEngine().routines.Start(IEAnimateStars(), *this);
            break;
        default:
            break;
    }
}

void UIGameComplete::HideAllStar() {
    rewards = LevelManager::GetCurrentLevelRewards();
    if (LevelManager::IsGetRewardCurrenLevel()) rewards.clear();
    isShowClarm = !rewards.empty();
    if (otherFx) otherFx->Stop();
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i]) Stars[i]->GetNode().SetActive(false);
        if (i < starFxs.size() && starFxs[i]) starFxs[i]->Stop();
    }
    // At once, so no tile of an earlier show lingers through the fade-in.
    for (UIItemReward* tile : uiItemRewards) {
        if (tile) {
            tile->Hide({}, true);
            tile->ShowBonus(false);
        }
    }
    if (rewardsCaption) rewardsCaption->SetActive(false);
    if (clarmLabel) clarmLabel->text = clarmText_;
    if (clarmBtn) {
        clarmBtn->interactable = true;
        clarmBtn->GetNode().SetActive(false);
    }
    if (nextBtn) nextBtn->GetNode().SetActive(false);
    if (homeBtn) homeBtn->GetNode().SetActive(false);
}

engine::Routine UIGameComplete::IEAnimateStars() {
    // Paid as soon as the screen has finished showing, before any animation; the tiles saying
    // so are up since the show began.
    if (isShowClarm) Clarm();
    auto& tweens = GetEngine().tweens;
    for (size_t i = 0; i < Stars.size() && static_cast<int>(i) < GameConfigs::levelStar(); ++i) {
        if (engine::Image* star = Stars[i]) {
            engine::Node& node = star->GetNode();
            node.localScale = {2, 2, 2};
            node.SetActive(true);
            engine::ParticleBurst* fx = i < starFxs.size() ? starFxs[i] : nullptr;
            tweens.Scale(node, {1, 1, 1}, 0.3).OnComplete([fx] {
                if (fx) fx->Play();
            });
        }
        co_await engine::WaitSeconds{0.3};
    }
    if (otherFx) otherFx->Play();
    if (clarmBtn) clarmBtn->GetNode().SetActive(isShowClarm);
    co_await engine::WaitSeconds{0.5};
    if (nextBtn) nextBtn->GetNode().SetActive(true);
    if (homeBtn) homeBtn->GetNode().SetActive(true);
    if (ConfigStatistic::Level() % 5 == 0 && !ReviewManager::isRate()) UIManager::Rate();
}

UIItemReward* UIGameComplete::TileFor(const LevelReward& reward) const {
    const int index = reward.id - 1;
    if (index < 0 || index >= static_cast<int>(uiItemRewards.size())) return nullptr;
    return uiItemRewards[static_cast<size_t>(index)];
}

void UIGameComplete::UpdateUIReward() {
    if (rewardsCaption) rewardsCaption->SetActive(!rewards.empty());
    LayOutRewards(1);
    for (const LevelReward& reward : rewards) {
        if (UIItemReward* tile = TileFor(reward); tile && tile->State() != UIObjectState::Show &&
                                                  tile->State() != UIObjectState::ShowComplete)
            tile->Show({}, false);
    }
}

void UIGameComplete::LayOutRewards(int times) {
    if (authoredX_.empty())
        for (UIItemReward* tile : uiItemRewards)
            authoredX_.push_back(
                tile && tile->mRectTransform() ? tile->mRectTransform()->anchoredPosition.x : 0.0f);
    std::vector<UIItemReward*> paid;
    for (size_t i = 0; i < uiItemRewards.size(); ++i)
        for (const LevelReward& reward : rewards)
            if (TileFor(reward) == uiItemRewards[i] && uiItemRewards[i]) {
                paid.push_back(uiItemRewards[i]);
                uiItemRewards[i]->SetAmount("+" + std::to_string(reward.amount * times));
                break;
            }
    if (authoredX_.size() < 2 || paid.empty()) return;
    const float spacing = authoredX_[1] - authoredX_[0];
    float centre = 0;
    for (float x : authoredX_) centre += x;
    centre /= static_cast<float>(authoredX_.size());
    for (size_t k = 0; k < paid.size(); ++k)
        if (engine::RectTransform* rect = paid[k]->mRectTransform())
            rect->anchoredPosition.x =
                centre +
                spacing * (static_cast<float>(k) - static_cast<float>(paid.size() - 1) / 2.0f);
}

void UIGameComplete::Clarm() {
    for (const LevelReward& reward : rewards) LevelManager::SetItems(reward.id, reward.amount);
    LevelManager::SetClarmCurrenLevelReward();
}

void UIGameComplete::Clarm2X() {
    GetEngine().log.Info("Clarmx2");
    for (const LevelReward& reward : rewards) {
        // A literal would pick the bool overload.
        if (UIItemReward* tile = TileFor(reward)) tile->SetBonus("x2");
    }
    // Each tile says what it paid in all.
    LayOutRewards(2);
    if (clarmLabel) clarmLabel->text = "Doubled!";
    Clarm();
}

void UIGameComplete::WatchVideoX2Clarm() {
    if (clarmBtn) clarmBtn->interactable = false;
    // The video may answer after this screen is gone.
    const engine::Ref<UIGameComplete> self = this;
    AdsManager::ShowVideo(
        [self] {
            UIManager::ShowToast("x2 Reward!", ToastType::Normal, 5);
            if (UIGameComplete* screen = self.Get()) screen->Clarm2X();
        },
        [self] {
            if (UIGameComplete* screen = self.Get(); screen && screen->clarmBtn)
                screen->clarmBtn->interactable = true;
            UIManager::ShowToast("Load Video Failed!", ToastType::Warning, 5);
        });
}

}  // namespace tessera
