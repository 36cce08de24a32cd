/*
 * Connects the debug panel's buttons to the booster stock and the ad manager, and toggles the
 * panel by key. The button actions are static and go through the stores and managers, so just the
 * close button needs this object. WireButtons must run after the widget pointers are set, since a
 * button that is null then stays without an action.
 */
#include "services/AdminTools.h"

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AdsManager.h"

namespace tessera {

void AdminTools::WireButtons() {
    // A second pass would add each listener again, and one click on addUndo would then give two
    // undos.
    if (isWired) return;
    isWired = true;
    const auto wire = [](engine::Button* button, void (*action)()) {
        if (button) button->AddListener(action);
    };
    wire(addUndo, &AddUndo);
    wire(addRefresh, &AddRefresh);
    wire(addHint, &AddHint);
    wire(showBanner, &ShowBanner);
    wire(showIntersitial, &ShowIntersitial);
    wire(loadIntersitial, &LoadIntersitial);
    wire(showVideoReward, &ShowVideoReward);
    if (close) close->AddListener([this] { SetOpen(false); });
}

void AdminTools::AddUndo() {
    ConfigStatistic::SetUndo(ConfigStatistic::Undo() + 1);
}

void AdminTools::AddRefresh() {
    ConfigStatistic::SetRefresh(ConfigStatistic::Refresh() + 1);
}

void AdminTools::AddHint() {
    ConfigStatistic::SetHint(ConfigStatistic::Hint() + 1);
}

void AdminTools::ShowBanner() {
    AdsManager::RequestBanner();
}

void AdminTools::ShowIntersitial() {
    AdsManager::ShowInterstital();
}

void AdminTools::LoadIntersitial() {
    AdsManager::StaticRequestInterstitital(5);
}

void AdminTools::ShowVideoReward() {
    AdsManager::ShowVideo({}, {});
}

bool AdminTools::IsOpen() const {
    return panel && panel->ActiveSelf();
}

void AdminTools::SetOpen(bool open) {
    if (panel) panel->SetActive(open);
}

void AdminTools::Start() {
    if (auto* ads = AdsManager::Instance()) ads->BindTestModeSwitch(testMode, textMode);
    SetOpen(true);
}

void AdminTools::Update() {
    if (GetEngine().input.KeyPressed(engine::Key::DebugTools)) SetOpen(!IsOpen());
}

void AdminTools::OnDestroy() {
    // The ad manager may outlive this panel's widgets.
    if (auto* ads = AdsManager::Instance(); ads && testMode && ads->testMode == testMode)
        ads->BindTestModeSwitch(nullptr, nullptr);
}

}  // namespace tessera
