/*
 * Runs the widget screens of a scene: layout, touch, hover, focus targets and drawing. Hit tests,
 * lookups and drawing share one recursive walk that works out each node's layout, alpha and flags
 * from its parent's, so they agree on where things are; only drawing adds the pressed and hovered
 * look. Update runs once a frame: it refreshes the widgets, then focus and hover, then follows a
 * single finger through Press, Move and Release. Lists of canvases and widgets are rebuilt only
 * when the scene's structure version changes, while the pressed and hovered components are kept as
 * Refs and resolved again when needed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// What a node inherits from the walk above it.
struct WalkState {
    UILayout layout;
    Affine2 toScreen;
    // Alpha multiplies on the way down and the flags can only turn false, so a child cannot undo
    // what an ancestor took away: a group at 0.5 inside another at 0.5 shows at 0.25.
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool active = true;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Layout leaves out the pressed and hovered scale, so the area that catches the pointer does not
// shrink or grow under the finger; Draw includes it.
enum class WalkMode { Layout, Draw };

WalkState StateOf(Node& node, const WalkState& parent, const Canvas& canvas, bool isRoot,
                  WalkMode mode) {
    WalkState s = parent;
    s.active = parent.active && node.ActiveSelf();
    s.layout = isRoot ? RectTransform::LayoutChild(node, {}, &canvas)
                      : RectTransform::LayoutChild(node, parent.layout, &canvas);
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled) {
        s.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && group->interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
    }
    if (mode == WalkMode::Draw)
        if (auto* sel = node.GetComponent<Selectable>(); sel && sel->enabled) {
            // A widget inside a group that is not interactable looks disabled too, even if its own
            // flag is on.
            const bool usable = sel->Interactable() && s.interactable;
            // About the rect's centre, whatever the pivot, so the widget sinks or rises in place.
            const float k = sel->IsPressed()             ? sel->pressedScale
                            : sel->IsHovered() && usable ? sel->hoveredScale
                                                         : 1.0f;
            if (k != 1) {
                // Scaling by k and then shifting by c * (1 - k) leaves the centre where it was.
                // With k = 0.9 and a centre at x = 100, an edge at 50 goes to 45 + 10 = 55, the
                // centre stays at 100 and the edge at 150 goes to 145. The change is stored in the
                // layout handed to the children, and must come before toScreen is worked out from
                // it.
                const Vec2 c = s.layout.rect.Center();
                s.layout.toCanvas =
                    s.layout.toCanvas * Affine2{k, 0, 0, k, c.x * (1 - k), c.y * (1 - k), 0};
            }
            if (sel->IsPressed())
                s.tint = s.tint * sel->pressedTint;
            else if (!usable)
                s.tint = s.tint * sel->disabledTint;
        }
    s.toScreen = canvas.CanvasToScreen() * s.layout.toCanvas;
    return s;
}

// Widgets that place or show their children are brought up to date before the children are
// laid out, so every walk sees the same picture. `width` is the node's rect width where the
// caller knows it.
void RefreshLayout(Node& node, std::optional<float> width) {
    // The test is whether a width was given, not its value, so a known width of 0 is still passed
    // on.
    if (auto* grid = node.GetComponent<GridLayout>(); grid && grid->enabled)
        width ? grid->Apply(*width) : grid->Apply();
    if (auto* slider = node.GetComponent<Slider>()) slider->UpdateVisuals();
    if (auto* toggle = node.GetComponent<Toggle>()) toggle->UpdateVisuals();
}

// Has to name the same types as RefreshLayout: Update refreshes only nodes found through this
// test, so a type missing here would be brought up to date only when a walk happens to pass it.
bool IsWidget(const Component& c) {
    return dynamic_cast<const GridLayout*>(&c) || dynamic_cast<const Slider*>(&c) ||
           dynamic_cast<const Toggle*>(&c);
}

// Whether the walks of the canvases reach `node`.
bool ShownOnCanvas(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const Canvas* canvas = Canvas::Of(node);
    return canvas && canvas->enabled;
}

// Visits `node` and its subtree in drawing order. `visit(node, state)` returns whether to go
// below the node. Inactive subtrees are visited only with `includeInactive`; nested canvases are
// left to their own walk.
template <class Visit>
void WalkNode(Node& node, const WalkState& parent, const Canvas& canvas, bool isRoot, WalkMode mode,
              bool includeInactive, Visit& visit) {
    // The canvas being walked sits on the root node itself, hence the exception for the root.
    if (!isRoot && node.GetComponent<Canvas>()) return;
    if (!node.ActiveSelf() && !includeInactive) return;
    const WalkState s = StateOf(node, parent, canvas, isRoot, mode);
    // Inactive nodes are not refreshed, so a walk that includes them sees their children as they
    // were last placed.
    if (s.active) RefreshLayout(node, s.layout.rect.w);
    if (!visit(node, s)) return;
    for (Node* child : node.Children())
        WalkNode(*child, s, canvas, false, mode, includeInactive, visit);
}

template <class Visit>
void WalkCanvas(Canvas& canvas, WalkMode mode, bool includeInactive, Visit&& visit) {
    WalkNode(canvas.GetNode(), WalkState{}, canvas, true, mode, includeInactive, visit);
}

bool CatchesPointer(const Node& node, const WalkState& s, Vec2 screen) {
    if (!s.active || !s.blocksRaycasts || s.alpha <= 0) return false;
    bool target = false;
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled && g->raycastTarget)
            target = true;
    if (!target) return false;
    const Affine2& m = s.toScreen;
    // A node scaled to zero on an axis has no inverse transform, and no area to hit either.
    if (m.a * m.d - m.b * m.c == 0) return false;
    // The point is taken back into the node's own space instead of testing screen bounds, so the
    // empty corners around a turned widget do not catch it.
    return s.layout.rect.Contains(m.Inverse().Apply(screen));
}

// Gives the same answer as the walk's interactable flag when only a node is at hand. The canvas
// node's own group still counts; the climb stops after it because each canvas starts its walk with
// a fresh state.
bool GroupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (auto* group = n->GetComponent<CanvasGroup>();
            group && group->enabled && !group->interactable)
            return false;
        if (n->GetComponent<Canvas>()) break;
    }
    return true;
}

// A reference that resolves to null gives a null handler, so callers need just one check.
PointerHandler* AsHandler(const Ref<Component>& ref) {
    return dynamic_cast<PointerHandler*>(ref.Get());
}

}  // namespace

UISystem::UISystem(Scene& scene, Renderer& renderer, Log& log)
    : scene_(scene), renderer_(renderer), textures_(renderer, log) {}

void UISystem::FindInTree() {
    // A look at every component of every node, world ones too: done again only when the tree
    // has changed.
    if (foundAtVersion_ == scene_.StructureVersion()) return;
    allCanvases_.clear();
    allBursts_.clear();
    allWidgets_.clear();
    // Pushing in reverse makes the stack pop in tree order: with roots A and B and a child A1 of
    // A, the visits go A, A1, B. Canvases() relies on this order for canvases of equal sortOrder.
    std::vector<Node*> stack(scene_.Roots().rbegin(), scene_.Roots().rend());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        for (auto& c : node->Components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) allCanvases_.push_back(canvas);
            if (auto* burst = dynamic_cast<ParticleBurst*>(c.get())) allBursts_.push_back(burst);
        }
        if (std::any_of(node->Components().begin(), node->Components().end(),
                        [](const auto& c) { return IsWidget(*c); }))
            allWidgets_.push_back(node);
        const auto& children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    foundAtVersion_ = scene_.StructureVersion();
}

// The result is a member that every call refills, so neither it nor its iterators may be held
// across anything that calls this again, such as HitTest or PressTargetAt. The call also gives the
// shown canvases their output size and insets, which the walks depend on.
const std::vector<Canvas*>& UISystem::Canvases() {
    FindInTree();
    shownCanvases_.clear();
    const Vec2 output = renderer_.OutputSize();
    // Each after those of its order or below, keeping tree order among equals (a stable sort
    // without the buffer std::stable_sort takes).
    for (Canvas* canvas : allCanvases_)
        if (canvas->enabled && canvas->GetNode().ActiveInHierarchy()) {
            canvas->SetOutputSize(output);
            canvas->SetSafeInsets(safeInsets_);
            // Canvases A, B and C with sortOrder 0, 5 and 0 end as A, C, B: C goes after its equal
            // A and before B.
            const auto after =
                std::upper_bound(shownCanvases_.begin(), shownCanvases_.end(), canvas->sortOrder,
                                 [](int order, const Canvas* c) { return order < c->sortOrder; });
            shownCanvases_.insert(after, canvas);
        }
    return shownCanvases_;
}

Node* UISystem::HitTest(Vec2 screen) {
    const std::vector<Canvas*>& canvases = Canvases();
    // Canvases are searched from the topmost down. Inside one, later nodes draw over earlier ones,
    // so the last node that catches the point wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Node* top = nullptr;
        WalkCanvas(**it, WalkMode::Layout, false, [&](Node& node, const WalkState& s) {
            if (CatchesPointer(node, s, screen)) top = &node;
            // Below a node that lets the pointer through, nothing could catch it, so the subtree
            // is skipped.
            return s.blocksRaycasts;
        });
        if (top) return top;
    }
    return nullptr;
}

// Climbs from the hit node to its canvas and settles press and drag separately: a button inside a
// drag area takes the press while the area takes the drag. The nearest enabled handler of each
// kind ends the search even if it is not interactable, so a press on a disabled button does
// nothing instead of reaching a handler behind it.
UISystem::Handlers UISystem::HandlersAt(Node* hit) const {
    Handlers found;
    bool pressDone = false, dragDone = false;
    for (Node* n = hit; n && !(pressDone && dragDone); n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (!handler || !c->enabled) continue;
            const bool takes = handler->Interactable() && GroupsAllowInteraction(*n);
            if (!pressDone && handler->HandlesPress()) {
                pressDone = true;
                if (takes) found.press = c.get();
            }
            if (!dragDone && handler->HandlesDrag()) {
                dragDone = true;
                if (takes) found.drag = c.get();
            }
        }
        if (n->GetComponent<Canvas>()) break;
    }
    return found;
}

void UISystem::Update(const Input& input, double realDelta) {
    // Once a frame, without a walk of every node: the canvases learn the output size, then
    // widgets shown are brought up to date to it and sparks fly on real time.
    Canvases();
    for (Node* node : allWidgets_)
        if (ShownOnCanvas(*node)) RefreshLayout(*node, std::nullopt);
    for (ParticleBurst* burst : allBursts_)
        if (burst->enabled && ShownOnCanvas(burst->GetNode()))
            burst->Tick(static_cast<float>(realDelta));

    focus_.Update(input, *this);
    UpdateHover(input);

    // With no press being followed, only the first touch is looked at, and only if it began or
    // ended this frame; a finger already moving is not picked up. While one is followed, other
    // fingers are ignored and overUI_ keeps what the press found.
    if (!tracking_) {
        overUI_ = false;
        if (input.touchCount() == 0) return;
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            Press(touch);
        } else if (touch.phase == TouchPhase::Ended) {
            // Pressed and released within one frame: still a tap.
            Press(touch);
            Release(touch.position, false);
        }
        return;
    }

    const auto& touches = input.touches();
    const auto it = std::find_if(touches.begin(), touches.end(),
                                 [&](const Touch& t) { return t.fingerId == fingerId_; });
    // The finger vanished without an end phase. Cancelling at its last known place frees the
    // widget without a click.
    if (it == touches.end()) {
        Release(lastPosition_, true);
        return;
    }
    switch (it->phase) {
        case TouchPhase::Began:  // the earlier press ended unseen: drop it, start the new one
            Release(lastPosition_, true);
            Press(*it);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(it->position);
            break;
        case TouchPhase::Ended:
            // The final stretch must reach the drag handler before Release ends the drag; it may
            // even be what starts the drag.
            Move(it->position);
            Release(it->position, false);
            break;
        case TouchPhase::Canceled:
            Release(it->position, true);
            break;
    }
}

void UISystem::Press(const Touch& touch) {
    Node* hit = HitTest(touch.position);
    tracking_ = true;
    // Set by what was hit, not by who handles it, so a plain panel without handlers counts as UI
    // as well.
    overUI_ = hit != nullptr;
    dragging_ = false;
    fingerId_ = touch.fingerId;
    pressPosition_ = lastPosition_ = touch.position;
    const Canvas* canvas = hit ? Canvas::Of(*hit) : nullptr;
    // The drag threshold is multiplied by this, so the finger has to travel the same distance in
    // canvas units at any output size.
    pressCanvasScale_ = canvas ? canvas->Scale() : 1;
    pressed_ = HandlersAt(hit);
    if (PointerHandler* press = AsHandler(pressed_.press))
        press->OnPointerDown({touch.position, pressPosition_, {}});
}

void UISystem::Move(Vec2 position) {
    const Vec2 delta = position - lastPosition_;
    if (delta == Vec2{}) return;
    lastPosition_ = position;
    PointerHandler* drag = AsHandler(pressed_.drag);
    if (!drag) return;
    Vec2 dragDelta = delta;
    if (!dragging_) {
        // Measured straight from the press point, not along the path, so a finger trembling in
        // place never adds up to a drag.
        if (Distance(position, pressPosition_) < dragThreshold * pressCanvasScale_) return;
        dragging_ = true;
        // Once another component takes over the drag, the pressed one is let go without a click
        // and forgotten, so Release cannot click it later. A component that handles both keeps its
        // press.
        if (PointerHandler* press = AsHandler(pressed_.press); press && press != drag) {
            press->OnPointerUp({position, pressPosition_, delta}, false);
            pressed_.press = {};
        }
        drag->OnBeginDrag({position, pressPosition_, {}});
        // The first delta covers the whole way from the press, so the movement below the threshold
        // is not lost. With a threshold of 10 at scale 1, a press at x = 100 moving to 104 and
        // then 112 first reports 12, not 8.
        dragDelta = position - pressPosition_;
    }
    // Resolved again because OnBeginDrag runs arbitrary widget code, after which the earlier
    // pointer may no longer hold.
    if ((drag = AsHandler(pressed_.drag))) drag->OnDrag({position, pressPosition_, dragDelta});
}

void UISystem::Release(Vec2 position, bool cancelled) {
    const PointerEvent event{position, pressPosition_, {}};
    // The state is copied and cleared before the callbacks, so one that changes the screens or
    // asks about the press does not find the old one still going.
    const Handlers pressed = pressed_;
    pressed_ = {};
    tracking_ = false;
    if (dragging_)
        if (PointerHandler* drag = AsHandler(pressed.drag)) drag->OnEndDrag(event);
    dragging_ = false;
    if (PointerHandler* press = AsHandler(pressed.press)) {
        // A click needs the release to land on the component that took the press, by a fresh hit
        // test. Sliding off a button, or a popup opening over it meanwhile, gives a pointer up
        // without a click.
        const bool click = !cancelled && HandlersAt(HitTest(position)).press == pressed.press;
        press->OnPointerUp(event, click);
    }
}

void UISystem::UpdateHover(const Input& input) {
    // Looked up again when the pointer moves, and now and then for what moves under it, rather
    // than with a walk of the screens every frame.
    constexpr int kHoverRefreshFrames = 10;
    // A touch switches hover off, so a widget under a finger does not also look hovered.
    const std::optional<Vec2> at = input.touchCount() > 0 ? std::nullopt : input.Hover();
    // A pointer that stays put returns here nine times and is looked up again on the tenth frame.
    // Two frames without a pointer count as unchanged as well.
    if (at == hoverAt_ && ++hoverAge_ < kHoverRefreshFrames) return;
    hoverAt_ = at;
    hoverAge_ = 0;
    Component* now = at ? PressTargetAt(*at) : nullptr;
    if (now == hovered_.Get()) return;
    if (Selectable* before = Hovered()) before->SetHovered(false);
    hovered_ = now;
    if (Selectable* after = Hovered()) after->SetHovered(true);
}

std::vector<FocusTarget> UISystem::FocusTargets() {
    std::vector<FocusTarget> found;
    for (Canvas* canvas : Canvases())
        WalkCanvas(*canvas, WalkMode::Layout, false, [&](Node& node, const WalkState& s) {
            if (s.alpha > 0 && s.blocksRaycasts && s.interactable)
                if (auto* sel = node.GetComponent<Selectable>(); sel && sel->Interactable())
                    found.push_back({sel, TransformBounds(s.toScreen, s.layout.rect)});
            return true;
        });
    // Drops widgets whose centre is covered, for example by a popup, so focus goes only where a
    // press would. This waits until the walk is over because PressTargetAt refills the canvas list
    // that the loop above iterates.
    std::erase_if(found, [&](const FocusTarget& t) {
        return PressTargetAt(t.screenRect.Center()) != t.widget;
    });
    std::vector<Rect> rects;
    rects.reserve(found.size());
    for (const FocusTarget& t : found) rects.push_back(t.screenRect);
    std::vector<FocusTarget> ordered;
    ordered.reserve(found.size());
    // ReadingOrder gives indices into rects, which match found only because rects was filled after
    // the covered ones were erased.
    for (size_t i : ReadingOrder(rects)) ordered.push_back(found[i]);
    return ordered;
}

void UISystem::Draw() {
    for (Canvas* canvas : Canvases())
        WalkCanvas(*canvas, WalkMode::Draw, false, [&](Node& node, const WalkState& s) {
            // Alpha only multiplies downwards, so nothing below a fully transparent node could
            // show and the subtree is skipped.
            if (s.alpha <= 0) return false;
            Color tint = s.tint;
            tint.a *= s.alpha;
            const UIDrawContext context{renderer_, textures_, s.layout, s.toScreen, tint};
            for (auto& c : node.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled) g->Draw(context);
            return true;
        });
    // Drawn after every canvas, so the ring lies on top even when the focused widget's canvas does
    // not.
    if (const Selectable* focused = focus_.Focused())
        if (const Canvas* canvas = Canvas::Of(focused->GetNode()))
            focus_.Draw(renderer_, canvas->Scale());
}

std::optional<ButtonTarget> UISystem::FindButton(std::string_view name) {
    std::vector<ButtonTarget> candidates;
    for (Canvas* canvas : Canvases())
        WalkCanvas(*canvas, WalkMode::Layout, false, [&](Node& node, const WalkState& s) {
            if (node.Name() == name && s.alpha > 0 && s.blocksRaycasts && s.interactable)
                if (auto* button = node.GetComponent<Button>();
                    button && button->enabled && button->Interactable())
                    candidates.push_back({button, s.toScreen.Apply(s.layout.rect.Center())});
            return true;
        });
    // Several screens may use the same name, so candidates are tried from the last drawn back, and
    // the first whose centre really takes a press wins. If all are covered, there is no result.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if (PressTargetAt(it->screenCentre) == it->button) return *it;
    return std::nullopt;
}

// Null when nothing is hit, and also when the nearest press handler there is not interactable.
Component* UISystem::PressTargetAt(Vec2 screen) {
    return HandlersAt(HitTest(screen)).press.Get();
}

void UISystem::VisitElements(const std::function<void(const UIElementInfo&)>& visit) {
    const std::vector<Canvas*> canvases = Canvases();  // `visit` may look at the UI again
    for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, WalkMode::Layout, true, [&](Node& node, const WalkState& s) {
            // A nameless node is not reported, but its named descendants still are.
            if (node.Name().empty()) return true;
            bool interactable = s.interactable;
            if (auto* sel = node.GetComponent<Selectable>())
                interactable = interactable && sel->enabled && sel->Interactable();
            // Hidden elements are reported too, with the visible flag false, so the caller can
            // tell a hidden element from one that does not exist.
            visit({node, s.active && s.alpha > 0, s.alpha, interactable,
                   TransformBounds(s.toScreen, s.layout.rect)});
            return true;
        });
}

}  // namespace engine
