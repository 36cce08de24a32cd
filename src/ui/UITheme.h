#pragma once
// The themes screen: page 0 lists every background theme, page 1 every tile skin, each as a
// thumbnail button; tapping one makes it current through its catalogue manager, and each page
// marks the current item, following the managers' change announcements. Buttons are built once,
// lazily, and live as long as the screen.
#include <functional>
#include <vector>

#include "data/SkinDatas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIBase.h"
#include "ui/UITabs.h"
#include "ui/UIThumbButton.h"

namespace tessera {

class UITheme : public UIBase {
  public:
    // Hidden once the first page is built; copies of it become the buttons.
    UIThumbButton* themeItemButton = nullptr;
    std::vector<UIThumbButton*> themeButtonList;
    std::vector<UIThumbButton*> skinButtonList;
    engine::Button* close = nullptr;
    UITabs* Tab = nullptr;
    // Shows the current theme's picture behind the picker, changed the moment a theme is picked.
    engine::Image* background = nullptr;
    bool isCreateTheme = false;
    bool isCreateSkin = false;
    // Makes a fresh copy of the template under `parent`; set by the screen file.
    std::function<UIThumbButton*(engine::Node& parent)> copyTemplate;

    void Init() override;
    // Hooks the close button up once; the screen file sets the links first.
    void WireButtons();

    void ThemeManager_OnChanged(ThemeItem* current, ThemeItem* last);
    void SkinManager_OnChanged(SkinItem* current, SkinItem* last);
    void SetThemeButton();
    void SetSkinButton();
    void UpdateThemes(const ThemeItem* current);
    void UpdateSkin(const SkinItem* current);
    // Puts `theme`'s picture on `background`.
    void ShowBackground(const ThemeItem* theme);

  protected:
    void Awake() override;
    void OnStateChange(UIObjectState state) override;

  private:
    bool isWired = false;
    engine::Subscription themeSubscription;
    engine::Subscription skinSubscription;
};

}  // namespace tessera
