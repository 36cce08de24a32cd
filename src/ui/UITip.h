#pragma once
// The one-line tip over a level: a pill with an icon and a line of text that fades in and out
// over play and never takes a tap. PlayTips decides what it says and when.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UITip : public UIBase {
  public:
    engine::Text* tipText = nullptr;
    engine::Image* icon = nullptr;

    // Shows `text` with the emoji `emoji`, at once over a fade still running.
    void Say(const std::string& text, const std::string& emoji);
    void Close();
    bool IsShown() const { return shown_; }

  protected:
    // Whoever hides the tip (the screen manager at a level's start too), it is no longer up.
    void OnStateChange(UIObjectState state) override;

  private:
    bool shown_ = false;
};

}  // namespace tessera
