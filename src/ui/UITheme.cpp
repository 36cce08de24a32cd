/*
 * Fills the picker's two pages from the catalogues and keeps the marks and the backdrop in step
 * with the current items. A tap only hands an item to its manager; the screen itself changes when
 * the manager's announcement reaches a handler subscribed in Awake. Showing the screen and
 * receiving an announcement take the same route: build the page if its isCreate flag is still
 * false, then mark it. A failed build leaves that flag false, so the next show or announcement
 * tries again.
 */
#include "ui/UITheme.h"

#include <string>

#include "data/GDataItem.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {

// The picture a theme shows on this screen: its small version when it has one.
const Sprite& ThumbnailOf(const ThemeItem& item) {
    return item.thumbnail.empty() ? item.sprite : item.thumbnail;
}

// One button per item under page `page` of `tabs`, named `prefix` + position, each making its
// item current through `Manager`. False when there is nothing to build from yet.
template <class Manager, class Item, class Picture>
bool BuildPage(UITheme& screen, std::vector<UIThumbButton*>& list, size_t page,
               const std::string& prefix, Picture picture) {
    // Hidden before the checks below, so a failed build does not leave the template on view.
    if (screen.themeItemButton) screen.themeItemButton->GetNode().SetActive(false);
    std::vector<Item>* items = Manager::Items();
    engine::RectTransform* parent =
        screen.Tab && page < screen.Tab->tabs.size() ? screen.Tab->tabs[page] : nullptr;
    // Checked before the first copy is made: a false return has added nothing to the list, so a
    // retry cannot duplicate buttons.
    if (!items || !parent || !screen.copyTemplate) {
        screen.GetEngine().log.Warning("UITheme: cannot build the " + prefix + " page");
        return false;
    }
    for (Item& item : *items) {
        UIThumbButton* button = screen.copyTemplate(parent->GetNode());
        // A failed copy is skipped and the page still counts as built; names stay consecutive
        // because they use the list's size.
        if (!button) continue;
        button->id = item.id;
        button->GetNode().SetName(prefix + std::to_string(list.size()));
        button->GetNode().SetActive(true);
        button->SetImage(picture(item));
        button->SetLabel(item.name);
        button->SetActive(true);
        if constexpr (requires { item.colourBlindSafe; })
            button->SetBadge(item.colourBlindSafe);
        else
            button->SetBadge(false);
        list.push_back(button);
        // Found again at the tap: the catalogue's working copy may have been reloaded since.
        button->AddListener([id = item.id] {
            // An id that has gone from the catalogue makes the tap do nothing.
            if (std::vector<Item>* now = Manager::Items())
                for (Item& candidate : *now)
                    if (candidate.id == id) return Manager::SetCurrent(&candidate);
        });
    }
    return true;
}

template <class Item>
void Mark(const std::vector<UIThumbButton*>& list, const Item* current) {
    // Visits the whole list, so the old mark goes as the new one comes; a null current clears them
    // all.
    for (UIThumbButton* button : list) button->SetSelect(current && button->id == current->id);
}

}  // namespace

void UITheme::Awake() {
    UIBase::Awake();
    themeSubscription = ThemeManager::OnChanged.Subscribe(
        [this](ThemeItem* current, ThemeItem* last) { ThemeManager_OnChanged(current, last); });
    skinSubscription = SkinManager::OnChanged.Subscribe(
        [this](SkinItem* current, SkinItem* last) { SkinManager_OnChanged(current, last); });
    themeButtonList.clear();
    skinButtonList.clear();
}

void UITheme::Init() {
    // Lowering the flags again on a repeated call would make the next show append a second set of
    // buttons, as the lists are not cleared here.
    if (IsInit()) return;
    UIBase::Init();
    isCreateTheme = false;
    isCreateSkin = false;
}

void UITheme::WireButtons() {
    if (isWired) return;
    // Raised even when close is null, which is why the link has to be there first.
    isWired = true;
    if (close) close->AddListener([] { UIManager::BackPress(); });
}

void UITheme::OnStateChange(UIObjectState state) {
    UIBase::OnStateChange(state);
    if (state != UIObjectState::Show) return;
    if (!isCreateTheme) SetThemeButton();
    UpdateThemes(ThemeManager::CurrentItem());
    ShowBackground(ThemeManager::CurrentItem());
    if (!isCreateSkin) SetSkinButton();
    UpdateSkin(SkinManager::CurrentItem());
}

void UITheme::ThemeManager_OnChanged(ThemeItem* current, ThemeItem*) {
    if (!isCreateTheme) SetThemeButton();
    UpdateThemes(current);
    ShowBackground(current);
}

void UITheme::ShowBackground(const ThemeItem* theme) {
    if (!background || !theme) return;
    // One field is filled and the other emptied, so a switch from a picture file to an emoji
    // leaves no old file name behind.
    if (IsFilePicture(theme->sprite)) {
        background->textureFile = (GetEngine().resources.Root() / theme->sprite).string();
        background->emoji.clear();
    } else {
        background->emoji = theme->sprite;
        background->textureFile.clear();
    }
}

void UITheme::SkinManager_OnChanged(SkinItem* current, SkinItem*) {
    if (!isCreateSkin) SetSkinButton();
    UpdateSkin(current);
}

void UITheme::SetThemeButton() {
    isCreateTheme =
        BuildPage<ThemeManager, ThemeItem>(*this, themeButtonList, 0, "theme",
                                           [](const ThemeItem& item) { return ThumbnailOf(item); });
}

void UITheme::SetSkinButton() {
    isCreateSkin = BuildPage<SkinManager, SkinItem>(
        *this, skinButtonList, 1, "skin", [](const SkinItem& item) { return item.sprite; });
}

void UITheme::UpdateThemes(const ThemeItem* current) {
    Mark(themeButtonList, current);
}

void UITheme::UpdateSkin(const SkinItem* current) {
    Mark(skinButtonList, current);
}

}  // namespace tessera
