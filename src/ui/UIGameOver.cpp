/*
 * Runs the game over screen: its buttons, its layout with or without a revive offer, and the
 * replay shown behind it. Init wires the buttons and measures the authored layout once. Each Show
 * then chooses the texts and buttons and lays the screen out from those measurements, and
 * ShowComplete starts the delayed reveal of Restart. StartShowMe fades the screen out, plays the
 * replay and fades back in when it reports its end.
 */
#include "ui/UIGameOver.h"

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

// The guard keeps a repeated call from adding every listener twice, and from measuring a layout
// that LayOut has already moved.
void UIGameOver::Init() {
    if (IsInit()) return;
    MarkInitialised();  // the screen stays in None until it is first shown or hidden
    if (homeBtn) homeBtn->AddListener([] { GameManager::MainMenu(); });
    if (Restart)
        Restart->AddListener([] {
            SoundManager::Play("button-click");
            GameManager::Restart();
        });
    if (Rate)
        Rate->AddListener([] {
            SoundManager::Play("button-click");
            ReviewManager::RateActive();
        });
    if (ShowMe)
        ShowMe->AddListener([this] {
            SoundManager::Play("button-click");
            StartShowMe();
        });
    if (buttonRow) rowY_ = buttonRow->anchoredPosition.y;
    if (panel) panelHeight_ = panel->sizeDelta.y;
    if (WatchVideo)
        if (const auto* revive = WatchVideo->GetNode().GetComponent<engine::RectTransform>())
            reviveY_ = revive->anchoredPosition.y;
    if (WatchVideo)
        WatchVideo->AddListener([] {
            SoundManager::Play("button-click");
            // Neither callback captures the screen, so the answer does not depend on it still
            // being there. A failed video only shows a toast and leaves the offer pressable.
            AdsManager::ShowVideo(
                [] { GameManager::Continue(); },
                [] { UIManager::ShowToast("Load Video Error!", ToastType::Warning, 2); });
        });
}

void UIGameOver::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Show) {
        // Read on every show, since the revives left can differ from one game over to the next.
        const bool canContinue = GameConfigs::RebornRemain() > 0;
        if (textContinue) textContinue->text = canContinue ? "Continue ?" : "Please try again!";
        if (WatchVideo) WatchVideo->GetNode().SetActive(canContinue);
        const LevelManager* levels = LevelManager::Instance();
        if (ShowMe) ShowMe->GetNode().SetActive(levels && levels->replay.Available());
        LayOut(canContinue);
    } else if (state == UIObjectState::ShowComplete && Restart) {
        auto& tweens = GetEngine().tweens;
        // If the screen completes showing again within the two seconds, the wait starts over
        // instead of leaving two calls pending.
        tweens.Kill(restartReveal);
        restartReveal = tweens
                            .DelayedCall(
                                2, [this] { Restart->GetNode().SetActive(true); },
                                /*ignoreTimeScale=*/true)
                            .SetTarget(*this);
    }
}

// Works from the measurements taken in Init, not from current positions, so repeated shows do not
// add up. Without a revive the row takes the revive button's place: with rowY_ at -300 and
// reviveY_ at -180, lift is -120 and the row lands at -180. With a revive, lift is 0 and the
// authored layout returns.
void UIGameOver::LayOut(bool canContinue) {
    if (!buttonRow || !panel || !WatchVideo) return;
    const float lift = canContinue ? 0 : rowY_ - reviveY_;
    buttonRow->anchoredPosition.y = rowY_ - lift;
    panel->sizeDelta.y = panelHeight_ - lift;
}

void UIGameOver::StartShowMe() {
    LevelManager* levels = LevelManager::Instance();
    auto* group = GetNode().GetComponent<engine::CanvasGroup>();
    // A press while the replay is already running is ignored, so only one fade and one replay are
    // started.
    if (!levels || !group || levels->replay.Playing()) return;
    auto& tweens = GetEngine().tweens;
    // The screen steps aside for the board and takes no taps until it is back.
    group->blocksRaycasts = false;
    group->interactable = false;
    tweens
        .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
            kFadeSeconds)
        .SetUpdate(true)
        .SetTarget(*this);
    // The fade back in runs whether or not a replay was shown, otherwise a failed search would
    // leave the screen invisible and deaf to taps.
    levels->replay.Play([this, group](bool shown) {
        if (!shown) UIManager::ShowToast("No winning line was found", ToastType::Normal, 2);
        GetEngine()
            .tweens
            .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                kFadeSeconds)
            .SetUpdate(true)
            .SetTarget(*this)
            .OnComplete([group] {
                // Input returns only once the fade has finished, so no tap lands on a half-visible
                // button.
                group->blocksRaycasts = true;
                group->interactable = true;
            });
    });
}

}  // namespace tessera
