/*
 * Builds one switch row for each offered option, fits the rows and their panel to each other, and
 * keeps the switches equal to the stored choices. Rows refresh on a change event for their key and
 * again when the page is shown. BuildRows needs the list and the row maker set beforehand.
 */
#include "ui/UIOptions.h"

#include <algorithm>

#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "engine/ui/GridLayout.h"
#include "ui/UIManager.h"

namespace tessera {

void UIOptions::Awake() {
    UIBase::Awake();
    optionSubscription = GameOptions::OnChanged.Subscribe([this](std::string_view key, bool) {
        for (UIOptionRow* row : rows)
            if (row->Key() == key) row->Refresh();
    });
}

void UIOptions::WireButtons() {
    if (isWired) return;
    isWired = true;
    for (engine::Button* button : BackBtn)
        if (button) button->AddListener([] { UIManager::BackPress(); });
}

void UIOptions::BuildRows() {
    // Rows already made are kept, so a repeat call adds no duplicates.
    if (!rows.empty()) return;
    if (!list || !copyRow) {
        GetEngine().log.Warning("UIOptions: no list or row model; the page shows no switches");
        return;
    }
    for (const GameOption& option : GameOptions::All()) {
        // A switch the platform cannot honour (full screen, headless) is left out, not greyed.
        if (!GameOptions::Offered(option)) continue;
        UIOptionRow* row = copyRow(list->GetNode());
        if (!row) continue;
        row->GetNode().SetActive(true);
        row->Bind(option);
        rows.push_back(row);
    }
    FitRows();
}

// Relies on BuildRows having checked that the list exists.
void UIOptions::FitRows() {
    auto* grid = list->GetNode().GetComponent<engine::GridLayout>();
    engine::Node* panelNode = list->GetNode().Parent();
    auto* panel = panelNode ? panelNode->GetComponent<engine::RectTransform>() : nullptr;
    if (!grid || !panel || rows.empty()) return;
    // The authored panel is the largest the page gets: it shrinks to hold its rows, and past
    // that room the rows share it.
    const float room = engine::RectTransform::LayoutOf(list->GetNode()).rect.h;
    const float count = static_cast<float>(rows.size());
    // Example: padding 20, 5 rows of 80 and spacing 10 want 20 + 400 + 40 = 460. In a room of 600
    // the panel loses 140.
    const float wanted = grid->padding.y + count * grid->cellSize.y + (count - 1) * grid->spacing.y;
    if (wanted < room) {
        panel->sizeDelta.y -= room - wanted;
        return;
    }
    // With 8 such rows 730 is wanted, so each row gets (600 - 20 - 70) / 8 = 63.75.
    const float fit = (room - grid->padding.y - grid->spacing.y * (count - 1)) / count;
    // The floor keeps the height positive when spacing alone uses up the room.
    grid->cellSize.y = std::max(1.0f, fit);
}

void UIOptions::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state != UIObjectState::Show) return;
    for (UIOptionRow* row : rows) row->Refresh();
}

}  // namespace tessera
