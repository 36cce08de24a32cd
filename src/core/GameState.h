/*
 * Names the states of the game as fixed numbers and turns them into text, which GameManager writes
 * to its log at each change.
 */
#pragma once
// The global game state, written only by the game state machine.
#include <cstdint>
#include <string_view>

namespace tessera {

// None is -1, so a value-initialised GameState{} is LoadGame, not None; fields that should start
// at None have to say so.
enum class GameState : int32_t {
    None = -1,
    LoadGame = 0,
    MainMenu = 1,
    SelectLevel = 2,
    InitLevel = 3,
    GameReady = 4,
    Play = 5,
    WaitTo = 6,
    Pause = 7,
    Continue = 8,
    GameComplete = 9,
    GameOver = 10,
    Restart = 11,
};

// The member name ("Play"); "Unknown" for a value outside the enumeration.
constexpr std::string_view ToString(GameState state) {
    // There is no default case, so a compiler that checks enum switches can point out a state
    // added without its name here.
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::LoadGame:
            return "LoadGame";
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::SelectLevel:
            return "SelectLevel";
        case GameState::InitLevel:
            return "InitLevel";
        case GameState::GameReady:
            return "GameReady";
        case GameState::Play:
            return "Play";
        case GameState::WaitTo:
            return "WaitTo";
        case GameState::Pause:
            return "Pause";
        case GameState::Continue:
            return "Continue";
        case GameState::GameComplete:
            return "GameComplete";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Restart:
            return "Restart";
    }
    // Reached by a number cast from outside the list, such as 12.
    return "Unknown";
}

}  // namespace tessera
