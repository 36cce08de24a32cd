#pragma once
// The one global game state and its only writer. Every change is broadcast on
// OnGameStateChanged; the operations that move between states carry the fixed side effects of
// each step (sounds, haptics, counters, interstitials, analytics, time scale, continues).
#include <functional>

#include "core/BaseSingleton.h"
#include "core/GameState.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace tessera {

using OnGameStateChangeDelegate = std::function<void(GameState)>;
// A loading routine: reports progress in percent to OnUpdate, calls OnComplete when done.
using LoadWithPercent = std::function<engine::Routine(std::function<void(float)> OnUpdate,
                                                      std::function<void()> OnComplete)>;

class GameManager : public BaseSingleton<GameManager> {
  public:
    static GameState State();
    static GameState LastState();
    static inline engine::Event<GameState> OnGameStateChanged;
    // Pauses since the last pause interstitial; lives as long as the process.
    static inline int pauseCount = 0;

    static void LoadGame(LoadWithPercent loadWithPercent);
    static void LoadGame();
    static void Loading(LoadWithPercent loadWithPercent, std::function<void()> OnComplete);
    static void MainMenu();
    static void InitLevel();
    static void Restart();
    static void GameReady(float delaytoPlay);
    static void Play();
    static void Pause();
    // The pause of a level whose app went to the background: the same pause, but the player did
    // not ask for it, so it does not count towards the pause interstitial.
    static void PauseForBackground();
    static void UnPause();
    static void DoWaitTo(float duration, std::function<void()> doSomething);
    static void GameComplete();
    static void GameOver();
    static void Continue();

  protected:
    void Awake() override;

  private:
    void SetState(GameState state);
    // State Pause and time scale 0; false without a GameManager.
    static bool PauseLevel();
    // A step after `seconds` of real time, on the delayed-call timer (never inside this call).
    void After(float seconds, std::function<void()> step);

    GameState _LastState = GameState::None;
    GameState _State = GameState::None;
};

}  // namespace tessera
