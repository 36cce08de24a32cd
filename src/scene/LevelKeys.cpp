/*
 * Maps key presses to HUD button clicks, after checking through the popup stack and the game state
 * that the level or the pause popup is in front. At most one action runs per frame.
 */
#include "scene/LevelKeys.h"

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "ui/UIGameplay.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

const UIBase* TopPopup() {
    const auto* ui = UIManager::Instance();
    return ui && !ui->Popups.empty() ? ui->Popups.back().Get() : nullptr;
}

}  // namespace

bool LevelKeys::LevelInFront() {
    const auto* ui = UIManager::Instance();
    const UIBase* top = TopPopup();
    // A non-null top means the UI manager exists, so ui can be read; it also keeps an empty stack
    // from matching a null uiGameplay.
    return GameManager::State() == GameState::Play && top && top == ui->uiGameplay;
}

bool LevelKeys::PauseInFront() {
    const auto* ui = UIManager::Instance();
    const UIBase* top = TopPopup();
    return GameManager::State() == GameState::Pause && top && top == ui->uiPause;
}

void LevelKeys::Update() {
    const engine::Input& input = GetEngine().input;
    // Returns after resuming, because the same press of P could otherwise reach the pause button
    // below.
    if (input.KeyPressed(engine::Key::P) && PauseInFront()) {
        GameManager::UnPause();
        return;
    }
    if (!LevelInFront()) return;
    auto* hud = dynamic_cast<UIGameplay*>(UIManager::Instance()->uiGameplay);
    if (!hud) return;
    const std::pair<engine::Key, engine::Button*> shortcuts[] = {{engine::Key::U, hud->undoBtn},
                                                                 {engine::Key::S, hud->refreshBtn},
                                                                 {engine::Key::H, hud->hintBtn},
                                                                 {engine::Key::P, hud->pauseBtn}};
    // The first pressed key whose button is shown wins, in the order U, S, H, P. If U and H go
    // down together and undo is hidden, the hint runs. It stops there, since the click may change
    // what is in front.
    for (const auto& [key, button] : shortcuts)
        if (button && input.KeyPressed(key) && button->GetNode().ActiveInHierarchy()) {
            button->Submit();
            return;
        }
}

}  // namespace tessera
