#pragma once
// Runs every canvas of a scene: feeds the first touch to the widgets and draws the trees.
// The frame loop calls Update after the platform has fed Input and before the scene's components
// run (so game code can ask IsPointerOverUI at touch-down), and Draw in the render step.
//
// Pointer rules: the topmost raycast target under the point wins. Canvases are searched from the
// highest sort order down, and inside a canvas later nodes in tree order lie on top. A target
// counts only while its node is active, every canvas group above it blocks raycasts and their
// alpha product is above 0. From the target the press goes to the nearest press handler above
// it and a drag to the nearest drag handler; a handler that is not interactable (itself or by a
// canvas group) takes nothing, but the touch still counts as over the UI.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFocus.h"

namespace engine {

class ParticleBurst;

// A button the driver can press, and where to tap it (screen pixels).
struct ButtonTarget {
    Button* button;
    Vec2 screenCentre;
};

// One named UI node as the driver reports it.
struct UIElementInfo {
    const Node& node;
    bool visible;       // active in the tree and its canvas groups' alpha product above 0
    float alpha;        // the canvas groups' alpha product
    bool interactable;  // a pressable widget that would take a press; else the groups' flag
    Rect screenRect;    // axis-aligned bounds, screen pixels
};

class UISystem {
  public:
    UISystem(Scene& scene, Renderer& renderer, Log& log);

    // How far (design pixels) the pointer must move from the press before a drag begins.
    float dragThreshold = 12;

    void Update(const Input& input, double realDelta);
    void Draw();

    // The screen's covered edges, which every canvas is told with the output size: widgets
    // anchored in the safe area keep clear of them. None until told.
    void SetSafeInsets(SafeInsets pixels) { safeInsets_ = pixels; }
    SafeInsets Insets() const { return safeInsets_; }

    // True while the current first touch began over a UI raycast target.
    bool IsPointerOverUI() const { return overUI_; }
    // The node of the topmost raycast target under a screen point, or null.
    Node* HitTest(Vec2 screen);
    // The press handler a tap at a screen point would reach, or null (what a finger gets).
    Component* PressTargetAt(Vec2 screen);
    // The topmost active, visible, interactable button named `name` whose centre a tap would
    // really reach (nothing covers it), or nullopt.
    std::optional<ButtonTarget> FindButton(std::string_view name);
    // Every named node of every canvas, in drawing order, inactive ones included.
    void VisitElements(const std::function<void(const UIElementInfo&)>& visit);

    // Every widget the keyboard focus can go to now, in reading order: enabled, interactable and
    // reached by a tap at its centre (so nothing of a screen under a popup).
    std::vector<FocusTarget> FocusTargets();
    UIFocus& Focus() { return focus_; }
    // The widget under a resting mouse pointer, or null (never without a mouse).
    Selectable* Hovered() const { return dynamic_cast<Selectable*>(hovered_.Get()); }

    TextureCache& Textures() { return textures_; }

  private:
    struct Handlers {
        Ref<Component> press;
        Ref<Component> drag;
    };
    // Brings the lists of what the tree holds (below) up to date.
    void FindInTree();
    // The enabled canvases shown, in drawing order, told the output size; valid until the next
    // call (a caller that may call again while it goes through them copies them).
    const std::vector<Canvas*>& Canvases();
    Handlers HandlersAt(Node* hit) const;
    void Press(const Touch& touch);
    void Move(Vec2 position);
    void Release(Vec2 position, bool cancelled);
    void UpdateHover(const Input& input);

    Scene& scene_;
    Renderer& renderer_;
    SafeInsets safeInsets_;
    TextureCache textures_;
    // Every canvas, spark burst and node with a widget that places or shows its children
    // (grid, slider, toggle) in the tree, in tree order, as the tree stood at `foundAtVersion_`.
    std::vector<Canvas*> allCanvases_;
    std::vector<ParticleBurst*> allBursts_;
    std::vector<Node*> allWidgets_;
    std::vector<Canvas*> shownCanvases_;
    std::optional<uint64_t> foundAtVersion_;

    bool tracking_ = false;
    bool overUI_ = false;
    bool dragging_ = false;
    int fingerId_ = 0;
    float pressCanvasScale_ = 1;
    Vec2 pressPosition_, lastPosition_;
    Handlers pressed_;

    UIFocus focus_;
    Ref<Component> hovered_;
    std::optional<Vec2> hoverAt_;
    int hoverAge_ = 0;  // frames since the widget under the pointer was last looked up
};

}  // namespace engine
