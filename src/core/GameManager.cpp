/*
 * Moves the game through its states and runs the side effects tied to each step. The public
 * operations are static: they look up the live instance, do nothing without one, and go through
 * SetState, which broadcasts a change. Timed steps go through After, so a level gets from
 * GameReady to Play by a delayed call, while pausing and resuming switch the time scale between 0
 * and 1. Loading starts a routine whose completion hides the loading screen before the menu
 * follows.
 */
#include "core/GameManager.h"

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"

namespace tessera {

void GameManager::Awake() {
    // The frame-rate request comes before the registration, as the platform reads it at once.
    GetEngine().time.SetTargetFrameRate(60);
    if (!RegisterSingleton()) return;
    _LastState = GameState::None;
    _State = GameState::None;
}

GameState GameManager::State() {
    auto* self = Instance();
    return self ? self->_State : GameState::None;
}

GameState GameManager::LastState() {
    auto* self = Instance();
    return self ? self->_LastState : GameState::None;
}

// _LastState is overwritten before the comparison, so setting the current state again raises
// nothing but leaves LastState equal to State: after Play, Pause, Pause it is Pause, not Play.
void GameManager::SetState(GameState state) {
    _LastState = _State;
    _State = state;
    if (_LastState == _State) return;
    GetEngine().log.Info(std::string("Game state: ").append(ToString(state)));
    OnGameStateChanged.Raise(state);
}

// Real time is needed here, as a step timed by the game clock would not come due while the time
// scale is 0.
void GameManager::After(float seconds, std::function<void()> step) {
    GetEngine()
        .tweens.DelayedCall(seconds, std::move(step), /*ignoreTimeScale=*/true)
        .SetTarget(*this);
}

void GameManager::LoadGame(LoadWithPercent loadWithPercent) {
    auto* self = Instance();
    // A second call while loading is under way is dropped, so it cannot start another loading
    // routine beside the first.
    if (!self || State() == GameState::LoadGame) return;
    self->SetState(GameState::LoadGame);
    GameConfigs::SetRebornRemain(GameConfigs::RebornCount());
    Loading(std::move(loadWithPercent), [] { MainMenu(); });
    AnalyticManager::LogGameStart();
    AdsManager::StaticRequestInterstitital(1);
}

void GameManager::LoadGame() {
    auto* self = Instance();
    if (!self) return;
    self->SetState(GameState::LoadGame);
    MainMenu();
}

void GameManager::Loading(LoadWithPercent loadWithPercent, std::function<void()> OnComplete) {
    auto* self = Instance();
    if (!self || !loadWithPercent) return;
    UILoading* loading = UIManager::Loading();
    if (!loading) return;
    // Set before the routine starts, because the routine reports its end through it. The caller's
    // OnComplete is handed to Hide as its callback instead of being run at once.
    loading->OnComplete = [loading, OnComplete] {
        loading->Hide(
            [OnComplete] {
                if (OnComplete) OnComplete();
            },
            false);
    };
    loading->Show({}, false);
    auto onUpdate = [loading](float percent) { loading->OnUpdate.Raise(percent); };
    auto onComplete = [loading] {
        if (loading->OnComplete) loading->OnComplete();
    };
    self->GetEngine().routines.Start(loadWithPercent(onUpdate, onComplete), *self);
}

void GameManager::MainMenu() {
    if (auto* self = Instance()) self->SetState(GameState::MainMenu);
}

void GameManager::InitLevel() {
    if (auto* self = Instance()) self->SetState(GameState::InitLevel);
}

void GameManager::Restart() {
    InitLevel();
}

void GameManager::GameReady(float delaytoPlay) {
    auto* self = Instance();
    if (!self) return;
    self->SetState(GameState::GameReady);
    self->After(delaytoPlay, [] { Play(); });
}

void GameManager::Play() {
    auto* self = Instance();
    if (!self) return;
    SoundManager::ResumeBg();
    ConfigStatistic::SetPlayCount(ConfigStatistic::Sum(ConfigStatistic::PlayCount(), 1));
    AnalyticManager::LogLevelStart();
    // Subscribers run inside this call, before the time scale is set below, so a pause made
    // straight from the broadcast would have its scale of 0 put back to 1. AppLifecycle delays its
    // pause by a call for this reason.
    self->SetState(GameState::Play);
    self->GetEngine().time.SetTimeScale(1);
}

bool GameManager::PauseLevel() {
    auto* self = Instance();
    if (!self) return false;
    self->SetState(GameState::Pause);
    self->GetEngine().time.SetTimeScale(0);
    return true;
}

void GameManager::PauseForBackground() {
    PauseLevel();
}

void GameManager::Pause() {
    if (!PauseLevel()) return;
    // Counts a pause only once it has taken hold. The first four just pause; the fifth shows the
    // interstitial and starts the count again from 0.
    if (++pauseCount == 5) {
        pauseCount = 0;
        AdsManager::ShowInterstital();
    }
}

void GameManager::UnPause() {
    auto* self = Instance();
    if (!self) return;
    self->GetEngine().log.Info("UnPause");
    UIManager::BackPress();
    self->GetEngine().time.SetTimeScale(1);
    Play();
}

void GameManager::DoWaitTo(float duration, std::function<void()> doSomething) {
    auto* self = Instance();
    if (!self) return;
    self->SetState(GameState::WaitTo);
    // An empty doSomething is allowed: the state still becomes WaitTo, and nothing follows when
    // the time is up.
    self->After(duration, [doSomething = std::move(doSomething)] {
        if (doSomething) doSomething();
    });
}

void GameManager::GameComplete() {
    auto* self = Instance();
    if (!self) return;
    VibrationManager::TriggerMediumImpact();
    SoundManager::Play("GameComplete");
    SoundManager::PauseBg();
    GameConfigs::SetRebornRemain(GameConfigs::RebornCount());
    // The broadcast comes before the win is counted: with 4 wins stored, a subscriber that reads
    // WinCount here still gets 4, and 5 is written afterwards.
    self->SetState(GameState::GameComplete);
    ConfigStatistic::SetWinCount(ConfigStatistic::Sum(ConfigStatistic::WinCount(), 1));
    AdsManager::ShowInterstital();
    AnalyticManager::LogWin();
}

void GameManager::GameOver() {
    auto* self = Instance();
    if (!self) return;
    VibrationManager::TriggerMediumImpact();
    SoundManager::Play("GameOver");
    SoundManager::PauseBg();
    self->SetState(GameState::GameOver);
    ConfigStatistic::SetLoseCount(ConfigStatistic::Sum(ConfigStatistic::LoseCount(), 1));
    ConfigStatistic::SetLoseLevelCount(ConfigStatistic::Sum(ConfigStatistic::LoseLevelCount(), 1));
    AdsManager::ShowInterstital();
    AnalyticManager::LogLose();
}

void GameManager::Continue() {
    auto* self = Instance();
    if (!self) return;
    GameConfigs::SetRebornRemain(GameConfigs::RebornRemain() - 1);
    self->SetState(GameState::Continue);
    // A delay of 0 still uses the timer, so Continue and GameReady are broadcast within this call
    // and Play follows from the delayed call.
    GameReady(0);
}

}  // namespace tessera
