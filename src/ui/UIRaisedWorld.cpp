/*
 * Gives its turn in the drawing order to the world's raised sprites.
 */
#include "ui/UIRaisedWorld.h"

#include "scene/WorldView.h"

namespace tessera {

void UIRaisedWorld::Draw(const engine::UIDrawContext&) {
    if (WorldView* view = WorldView::Instance()) view->World().DrawRaised();
}

}  // namespace tessera
