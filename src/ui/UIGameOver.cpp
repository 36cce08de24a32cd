#include "ui/UIGameOver.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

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
    if (WatchVideo)
        WatchVideo->AddListener([] {
            SoundManager::Play("button-click");
            AdsManager::ShowVideo(
                [] { GameManager::Continue(); },
                [] { UIManager::ShowToast("Load Video Error!", ToastType::Warning, 2); });
        });
}

void UIGameOver::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Show) {
        const bool canContinue = GameConfigs::RebornRemain() > 0;
        if (textContinue) textContinue->text = canContinue ? "Continue ?" : "Please try again!";
        if (WatchVideo) WatchVideo->GetNode().SetActive(canContinue);
    } else if (state == UIObjectState::ShowComplete && Restart) {
        auto& tweens = GetEngine().tweens;
        tweens.Kill(restartReveal);
        restartReveal = tweens
                            .DelayedCall(
                                2, [this] { Restart->GetNode().SetActive(true); },
                                /*ignoreTimeScale=*/true)
                            .SetTarget(*this);
    }
}

}  // namespace tessera
