#pragma once
// Fits the orthographic size of the game camera to each new board so that the board takes at
// most the fraction maxBoardViewRatio of the view's width and height, then announces the size.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace tessera {

class GameCamera : public engine::Component {
  public:
    engine::Camera* gameCamera = nullptr;  // borrowed
    engine::Vec2 maxBoardViewRatio{0.9f, 0.5f};
    // The board's node, placed after each fit so the board's middle sits `boardCenterInView`
    // orthographic sizes above the camera's centre: inside the band between the HUD and the
    // booster buttons, where every tile can be tapped.
    engine::Node* boardCenter = nullptr;
    float boardCenterInView = 0.1667f;
    engine::Vec2 screenSize{1080, 1920};  // design screen; its aspect is assumed

    // The orthographic size at which a board of `size` fits: max(W·sy/(2·rx·sx), H/(2·ry)).
    static float FitSize(engine::Vec2 size, engine::Vec2 ratio, engine::Vec2 screen);
    void onBoardSizeChange(engine::Vec2 size, engine::Vec2 offset);

  protected:
    void Awake() override;

  private:
    engine::Subscription boardSubscription_;
};

}  // namespace tessera
