#pragma once
// The how-to-play guide, opened from the settings: a few illustrated pages (free and covered
// tiles, the tray and triples, the boosters) turned with next and back; the last page's next
// closes it. It opens on its first page every time.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UIHowToPlay : public UIBase {
  public:
    std::vector<engine::Button*> BackBtn;
    engine::Button* nextBtn = nullptr;
    engine::Button* prevBtn = nullptr;
    engine::Text* nextLabel = nullptr;
    // One node a page, in reading order, and one dot a page.
    std::vector<engine::Node*> pages;
    std::vector<engine::Image*> dots;

    // Hooks the present buttons up once; the screen file sets the links first.
    void WireButtons();
    int Page() const { return page_; }
    // Shows page `index`, held to the pages there are.
    void ShowPage(int index);

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    int page_ = 0;
    bool isWired = false;
};

}  // namespace tessera
