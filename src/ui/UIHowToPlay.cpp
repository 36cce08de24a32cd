/*
 * Turns the pages of the guide: the buttons ask ShowPage for a neighbouring page, and it alone
 * sets page_ and brings nodes, dots, back button and label in line with it. Closing goes through
 * UIManager::BackPress.
 */
#include "ui/UIHowToPlay.h"

#include <algorithm>

#include "services/SoundManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {
constexpr engine::Color kDotOn = engine::Color::Rgb(0xB4, 0x8C, 0xD8);
constexpr engine::Color kDotOff = engine::Color::Rgb(0xE3, 0xD3, 0xEC);
}  // namespace

void UIHowToPlay::WireButtons() {
    if (isWired) return;
    isWired = true;
    for (engine::Button* button : BackBtn)
        if (button) button->AddListener([] { UIManager::BackPress(); });
    if (nextBtn)
        nextBtn->AddListener([this] {
            // With 3 pages, next on page_ 2 gives 3 >= 3 and closes. BackPress plays the click
            // itself, hence the return before Play.
            if (page_ + 1 >= static_cast<int>(pages.size())) return UIManager::BackPress();
            SoundManager::Play("button-click");
            ShowPage(page_ + 1);
        });
    if (prevBtn)
        prevBtn->AddListener([this] {
            SoundManager::Play("button-click");
            ShowPage(page_ - 1);
        });
}

void UIHowToPlay::ShowPage(int index) {
    // The cast comes before the subtraction, so an empty list gives -1, raised to 0, and not a
    // huge unsigned number.
    const int last = std::max(0, static_cast<int>(pages.size()) - 1);
    page_ = std::clamp(index, 0, last);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page_);
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->color = static_cast<int>(i) == page_ ? kDotOn : kDotOff;
    if (prevBtn) prevBtn->GetNode().SetActive(page_ > 0);
    if (nextLabel) nextLabel->text = page_ == last ? "Got it" : "Next";
}

void UIHowToPlay::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state == UIObjectState::Show) ShowPage(0);
}

}  // namespace tessera
