#pragma once
// A single line of UTF-8 text in the UI font, laid out inside the node's rect by its alignment
// and shrunk by the renderer to fit the rect's width. Not a raycast target by default, so labels
// never swallow taps meant for what lies beneath.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() {
        color = TextStyle{}.color;
        raycastTarget = false;
    }

    std::string text;
    float fontSize = 48;  // design pixels
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;

    void Draw(const UIDrawContext& context) override;
};

}  // namespace engine
