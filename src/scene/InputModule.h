#pragma once
// Reads the device's first touch once a frame, converts it to world coordinates through the
// game camera and announces touch-down, move and lift. Touches that began over the UI are the
// UI's and are not announced.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "scene/MouseState.h"

namespace tessera {

using OnMouseStartAction = std::function<void(engine::Vec3 position)>;
using OnMouseAction =
    std::function<void(engine::Vec3 position, engine::Vec2 delta, float deltaTime)>;
using OnMouseEndAction = std::function<void(engine::Vec3 position, MouseState state)>;

class InputModule : public engine::Component {
  public:
    static inline float clickRadius = 0.1f;  // world units, mouse move step only
    static inline engine::Event<engine::Vec3> OnMouseStart;
    static inline engine::Event<engine::Vec3, engine::Vec2, float> OnMove;
    static inline engine::Event<engine::Vec3, MouseState> OnMoveEnd;

    static InputModule* Instance() { return instance.Get(); }
    static MouseState State();
    static void SetState(MouseState value);

    engine::Camera* _camera = nullptr;  // the game camera, borrowed
    engine::Vec2 delta;
    float _deltaTime = 0;
    MouseState mousestate = MouseState::CLICK;
    engine::Vec2 lastmouseposition, pointerPosition, startPosition;
    engine::Touch touch;

    engine::Vec2 GetScreenPosition(engine::Vec3 mouseposition) const;
    void OnMouseDown(engine::Vec3 mousePosition);
    void OnTouchMove(const engine::Touch& mTouch);
    void OnMouseEnd();
    void OnMouse(engine::Vec3 mousePosition);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline engine::Ref<InputModule> instance;
};

}  // namespace tessera
