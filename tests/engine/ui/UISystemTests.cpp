/*
 * Drives a small UI tree with simulated touches and frames, then checks which node or button
 * reacts and what reaches the renderer. The tests build boxes on the fixture's canvas, feed the
 * pointer with helpers such as Down, MoveTo, Up and Tap, and read back counters, event traces or
 * the recorded draw calls. GoogleTest makes a new fixture for each test, so the scene, input and
 * renderer start afresh. Within a test the recorded calls pile up from one Draw to the next, so
 * they are cleared before a later Draw is counted or indexed.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::test::UIFixture;

namespace {

class Pointer : public UIFixture {
  protected:
    // The listener keeps the raw counter pointer, so the int must outlive every click the button
    // can still receive. Passing a separate counter per button lets a test tell which of two
    // overlapping or neighbouring buttons was hit.
    Button& MakeButton(std::string name, Vec2 position, Vec2 size, int* clicks,
                       Node* parent = nullptr) {
        auto& button = Box(std::move(name), position, size, parent).AddComponent<Button>();
        button.AddListener([clicks] { ++*clicks; });
        return button;
    }
};

}  // namespace

TEST_F(Pointer, HitTestPicksTheTopmostAndSkipsInactiveFadedAndPassThroughNodes) {
    Node& below = Box("Below", {0, 0}, {500, 500});
    Node& above = Box("Above", {0, 0}, {500, 500});
    EXPECT_EQ(ui.HitTest({100, 100}), &above);  // later sibling lies on top
    EXPECT_EQ(ui.HitTest({600, 600}), nullptr);

    above.SetActive(false);
    EXPECT_EQ(ui.HitTest({100, 100}), &below);
    above.SetActive(true);

    auto& group = above.AddComponent<CanvasGroup>();
    group.alpha = 0;
    EXPECT_EQ(ui.HitTest({100, 100}), &below);
    // Alpha goes back to one first, so that blocksRaycasts alone can explain the next miss.
    group.alpha = 1;
    group.blocksRaycasts = false;
    EXPECT_EQ(ui.HitTest({100, 100}), &below);
    group.blocksRaycasts = true;

    // This stays off for the rest of the test: from here on the first canvas offers Below at this
    // point, not Above.
    above.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui.HitTest({100, 100}), &below);

    // A canvas of a higher sort order lies over this one whatever the tree order.
    Node& overlayRoot = scene.CreateNode("Overlay");
    overlayRoot.AddComponent<Canvas>().sortOrder = 5;
    Node& overlay = Box("Cover", {0, 0}, {200, 200}, &overlayRoot);
    // The first canvas is raised to 1 so that the overlay can be put on either side of it: 5 lies
    // over it and 0 lies under it, though the overlay's place in the tree stays the same.
    canvas.sortOrder = 1;
    EXPECT_EQ(ui.HitTest({100, 100}), &overlay);
    overlayRoot.GetComponent<Canvas>()->sortOrder = 0;
    EXPECT_EQ(ui.HitTest({100, 100}), &below);
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {0, 0}, {200, 200}, &a);
    MakeButton("B", {300, 0}, {200, 200}, &b);

    Tap({100, 100});
    EXPECT_EQ(a, 1);

    Down({100, 100});
    EXPECT_TRUE(ui.IsPointerOverUI());
    // Both crossings are tried, A to B and then B to A. Neither the button pressed nor the one
    // released over may count, so a keeps its 1 from the tap and b stays at 0.
    Up({400, 100});  // released over another button
    Down({400, 100});
    Up({100, 100});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    Down({100, 100});
    // x = 250 falls in the gap between A, which ends at 200, and B, which starts at 300. Leaving
    // therefore must not drop the press, and only the place of the release decides.
    MoveTo({250, 100});  // off and back on again, still the same press
    MoveTo({110, 100});
    Up({110, 100});
    EXPECT_EQ(a, 2);

    // Pressed and released within one frame (a quick click after an idle wait): the release
    // reaches the button one frame later.
    input.BeginFrame(1.0 / 60);
    // Both phases are queued before a single Update, so that update sees a press that is already
    // over. The second BeginFrame adds no events, and b must still reach 1 after it.
    input.Pointer(0, TouchPhase::Began, {400, 100});
    input.Pointer(0, TouchPhase::Ended, {400, 100});
    ui.Update(input, 1.0 / 60);
    input.BeginFrame(1.0 / 60);
    ui.Update(input, 1.0 / 60);
    EXPECT_EQ(b, 1);
}

TEST_F(Pointer, NonInteractableButtonTakesNoClickButStillCoversWhatIsBelow) {
    int below = 0, top = 0;
    MakeButton("Below", {0, 0}, {200, 200}, &below);
    Button& button = MakeButton("Top", {0, 0}, {200, 200}, &top);
    button.interactable = false;
    // The two buttons share one rectangle and Top is the later sibling. Top must swallow the tap
    // without running its listener, and the sum of both counters shows that neither button was
    // clicked.
    Tap({100, 100});
    Down({100, 100});
    EXPECT_TRUE(ui.IsPointerOverUI());
    Up({100, 100});
    EXPECT_EQ(top + below, 0);
    EXPECT_FALSE(ui.FindButton("Top"));

    // The button's own flag is restored so that the group on its node is the one thing left that
    // can disable it.
    button.interactable = true;
    button.GetNode().AddComponent<CanvasGroup>().interactable = false;
    Tap({100, 100});
    EXPECT_EQ(top + below, 0);

    // This point is outside both 200 by 200 buttons, which shows that the earlier true came from
    // the disabled button and not from the pointer merely being down.
    Down({700, 700});
    EXPECT_FALSE(ui.IsPointerOverUI());
    Up({700, 700});
}

TEST_F(Pointer, FadedGroupThatDoesNotBlockLetsTheTapThroughToTheButtonBeneath) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, {200, 200}, &clicks);
    // The popup is the later sibling and spans the whole 1080 by 1920 canvas, so it lies over Play
    // wherever the tap lands.
    Node& popup = Box("Popup", {0, 0}, {1080, 1920});
    auto& group = popup.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);

    group.blocksRaycasts = true;  // faded out but still catching: nothing gets it
    // Alpha has to be above zero here, since the hit test passes over a group that is faded out
    // completely. At one half the popup is the topmost target, and having no button it absorbs the
    // tap.
    group.alpha = 0.5f;
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ListenersCanBeRemovedAllAtOnceEvenFromInsideAClick) {
    int clicks = 0;
    Button& button = MakeButton("Yes", {0, 0}, {200, 200}, &clicks);
    // The list is emptied while the click is still going through it, from within one of its own
    // listeners. On the first tap the counter from MakeButton runs, then this one, and the third
    // is already gone, so clicks ends at 1 rather than 2.
    button.AddListener([&] { button.RemoveAllListeners(); });
    button.AddListener([&] { ++clicks; });  // removed by the listener before it: never runs
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.onClick.Empty());
}

TEST_F(Pointer, FindButtonGivesTheVisibleButtonsCentreAndTappingItClicks) {
    int clicks = 0;
    // Half the 1080 by 1920 canvas in each direction, so canvas positions are halved on screen and
    // a mix-up of the two spaces would show.
    renderer.output = {540, 960};
    Node& panel = Box("Panel", {100, 100}, {600, 600});
    MakeButton("Play", {100, 200}, {200, 100}, &clicks, &panel);

    const auto target = ui.FindButton("Play");
    ASSERT_TRUE(target);
    // Panel offset, button offset and half the button's size add up in canvas units: 300 across
    // and 350 down, which is (150, 175) on screen. The result can be handed to Tap unchanged
    // because both use screen positions.
    EXPECT_FLOAT_EQ(target->screenCentre.x, (100 + 100 + 100) * 0.5f);
    EXPECT_FLOAT_EQ(target->screenCentre.y, (100 + 200 + 50) * 0.5f);
    Tap(target->screenCentre);
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(ui.FindButton("Missing"));
    Node& cover = Box("Cover", {0, 0}, {1080, 1920});
    EXPECT_FALSE(ui.FindButton("Play"));  // a tap would land on the cover
    // The cover is taken away before the panel is switched off, so the last lookup can fail only
    // because the button's parent is inactive.
    cover.SetActive(false);
    panel.SetActive(false);
    EXPECT_FALSE(ui.FindButton("Play"));
}

TEST_F(Pointer, DragInsideAnAreaCancelsTheButtonPressAndReportsScreenDeltas) {
    Node& pages = Box("Pages", {0, 0}, {1080, 800});
    auto& area = pages.AddComponent<DragArea>();
    int clicks = 0;
    MakeButton("Item", {100, 100}, {200, 200}, &clicks, &pages);
    std::vector<std::string> trace;
    Vec2 moved;
    auto s1 = area.onBeginDrag.Subscribe([&](const PointerEvent&) { trace.push_back("begin"); });
    auto s2 = area.onDrag.Subscribe([&](const PointerEvent& e) {
        trace.push_back("drag");
        moved = moved + e.delta;
    });
    auto s3 = area.onEndDrag.Subscribe([&](const PointerEvent&) { trace.push_back("end"); });

    // The press lands on Item, a child of the area, so the drag has to be taken over by an
    // ancestor of the pressed button.
    Down({200, 200});
    MoveTo({195, 200});  // inside the threshold: still a press
    EXPECT_TRUE(trace.empty());
    // This move crosses the threshold and raises both begin and drag; the next one raises drag
    // alone. Once the drag has begun the button's press is void, although the first move left it
    // intact.
    MoveTo({150, 200});
    MoveTo({100, 210});
    Up({100, 210});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The five units moved inside the threshold are not lost. The first drag delta is measured
    // from the press at x = 200, giving -50, and the second adds (-50, 10); counting from 195
    // would give a total of -95.
    EXPECT_EQ(moved, (Vec2{-100, 10}));

    Tap({200, 200});  // a press that does not move is still a click
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, SliderFollowsThePointerAndToggleFlipsOnClick) {
    Node& track = Box("Volume", {40, 500}, {1000, 40});
    Node& fill = Box("Fill", {0, 0}, {0, 0}, &track);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    // With no size of its own, the fill takes its extent from its anchors, so its width is a share
    // of the track's 1000 units.
    fillRect.sizeDelta = {};
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = &fillRect;
    std::vector<float> values;
    auto sub = slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    // The track runs from x = 40 to 1040, so 290 gives (290 - 40) / 1000 = 0.25 and 1040 gives 1.
    // The move to 2000 clamps to 1 again, and since the value has not changed no third event is
    // raised.
    Down({290, 520});
    MoveTo({1040, 520});
    MoveTo({2000, 520});  // clamped at the end
    Up({2000, 520});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 1.0f);
    slider.SetValue(0.5f);
    // The fill's rectangle is read after a Draw, by which time the value of 0.5 must show as half
    // of the track's 1000 units.
    ui.Draw();
    EXPECT_FLOAT_EQ(fillRect.CanvasRect().w, 500);

    Node& box = Box("Vibration", {0, 800}, {100, 100});
    Node& mark = Box("On", {0, 0}, {50, 50}, &box);
    auto& toggle = box.AddComponent<Toggle>();
    toggle.checkmark = mark.GetComponent<Image>();
    std::vector<bool> states;
    auto tsub = toggle.onValueChanged.Subscribe([&](bool on) { states.push_back(on); });
    // The checkmark's node starts active while the toggle starts off. A frame has to pass before
    // the toggle's state is applied to it.
    Frame();
    EXPECT_FALSE(mark.ActiveSelf());
    Tap({50, 850});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());
    Tap({50, 850});
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// The UI system keeps what it found in the tree between frames: a change to the tree after a
// frame must be seen by the next one.
TEST_F(Pointer, CanvasesAndWidgetsAddedMovedOrDestroyedAfterAFrameAreSeenAtOnce) {
    // The rounded corner gives this box a different draw kind from the plain ones, so the order of
    // the kinds tells which canvas was drawn first.
    Box("Base", {0, 0}, {10, 10}).GetComponent<Image>()->cornerRadius = 4;
    // This frame lets the UI system take in the tree as it stands, so that what follows is a
    // change to something already seen.
    Frame();
    Node& overlay = scene.CreateNode("Overlay");
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>();
    Box("Top", {0, 0}, {10, 10}, &overlay);
    Node& mark = Box("On", {0, 0}, {5, 5}, &overlay);
    overlay.AddComponent<Toggle>().checkmark = mark.GetComponent<Image>();
    Frame();
    EXPECT_FALSE(mark.ActiveSelf());  // the new toggle's look was brought up to date

    auto kinds = [&] {
        renderer.calls.clear();
        ui.Draw();
        std::vector<std::string> found;
        for (const auto& call : renderer.calls) found.push_back(call.kind);
        return found;
    };
    EXPECT_EQ(kinds(), (std::vector<std::string>{"rounded", "rect"}));
    // Both canvases keep their default sort order, so their order in the tree decides. Moving the
    // overlay to the front of the siblings makes it draw first, under the other canvas.
    overlay.SetSiblingIndex(0);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"rect", "rounded"}));
    scene.Destroy(overlay);
    Frame();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"rounded"}));
}

TEST_F(Pointer, DrawPassFollowsTreeOrderAndAppliesGroupAlphaAndPressedScale) {
    Node& back = Box("Back", {0, 0}, {1080, 1920});
    back.GetComponent<Image>()->gradient = true;
    Node& panel = Box("Panel", {100, 100}, {400, 400});
    panel.GetComponent<Image>()->cornerRadius = 40;
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& label = scene.CreateNode("Label", &panel);
    label.AddComponent<Text>().text = "Play";
    Node& hidden = Box("Hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    Node& press = Box("Press", {600, 600}, {200, 200});
    press.AddComponent<Button>();

    renderer.output = {540, 960};
    Down({350, 350});  // the centre of Press at half scale
    ui.Draw();
    // Back, Panel, Label and Press give one call each in tree order, and the inactive Hidden gives
    // none. The indices below rely on that order.
    ASSERT_EQ(renderer.calls.size(), 4u);
    EXPECT_EQ(renderer.calls[0].kind, "gradient");
    EXPECT_EQ(renderer.calls[1].kind, "rounded");
    // The corner radius of 40 is scaled with the canvas, and the group's alpha of 0.5 reaches both
    // the panel and the label inside it.
    EXPECT_FLOAT_EQ(renderer.calls[1].size, 20);
    EXPECT_FLOAT_EQ(renderer.calls[1].color.a, 0.5f);
    EXPECT_EQ(renderer.calls[2].kind, "text");
    EXPECT_EQ(renderer.calls[2].text, "Play");
    EXPECT_FLOAT_EQ(renderer.calls[2].color.a, 0.5f);
    EXPECT_FLOAT_EQ(renderer.calls[2].size, 24);  // the font size, halved with the canvas
    const Rect pressed = renderer.calls[3].rect;
    // The 200 unit box is 100 wide on screen and 95 while pressed. Its centre stays at 350, so it
    // shrinks evenly from both sides.
    EXPECT_NEAR(pressed.w, 100 * 0.95f, 1e-3f);
    EXPECT_NEAR(pressed.x + pressed.w / 2, 350, 1e-3f);  // shrunk about its centre
    EXPECT_LT(renderer.calls[3].color.r, 1);

    Up({350, 350});
    renderer.calls.clear();
    ui.Draw();
    EXPECT_FLOAT_EQ(renderer.calls[3].rect.w, 100);
}

TEST_F(Pointer, TexturesTurnWithTheirNodeAndKeepTheirAspect) {
    Node& icon = Box("Spinner", {0, 0}, {200, 100});
    auto& image = *icon.GetComponent<Image>();
    image.emoji = "⏳";
    image.preserveAspect = true;
    // Node angles and renderer rotations have opposite signs: -36 here must arrive as 36.
    icon.localEulerAngles.z = -36;  // a clockwise step on screen
    ui.Draw();
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "texture");
    EXPECT_NEAR(renderer.calls[0].rotation, 36, 1e-3f);
    EXPECT_NEAR(renderer.calls[0].rect.h, 100, 1e-3f);
    // The picture is 136 by 128 and the box 200 by 100, so height is the tighter limit. It is
    // drawn 100 high and 100 * 136 / 128 = 106.25 wide, not stretched to 200.
    EXPECT_NEAR(renderer.calls[0].rect.w, 100 * 136.0f / 128, 1e-3f);
}

// A picture behind a screen of any shape fills its whole rect at its own aspect (136x128 here):
// cropped at the top and bottom of a wide rect, at the sides of a tall one, whole in a rect of
// its own aspect.
TEST_F(Pointer, ACoverImageFillsItsRectCroppingWhatReachesPast) {
    struct CoverCase {
        Vec2 size;
        std::optional<Rect> source;
    };
    // The source is the visible part in texture pixels, centred. For 200x50 the scale is 200 /
    // 136, so 34 of the 128 rows show and (128 - 34) / 2 = 47 are cut above. For 50x200 it is 200
    // / 128, so 32 of the 136 columns show, starting at 52. At 272x256, exactly twice the picture,
    // nothing is cut and no source is given.
    const CoverCase cases[] = {
        {{200, 50}, Rect{0, 47, 136, 34}},
        {{50, 200}, Rect{52, 0, 32, 128}},
        {{272, 256}, std::nullopt},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        Node& node = Box("Picture", {10, 20}, c.size);
        auto& image = *node.GetComponent<Image>();
        image.emoji = "🌄";
        image.cover = true;
        image.preserveAspect = true;  // the cover wins
        renderer.calls.clear();
        ui.Draw();
        ASSERT_EQ(renderer.calls.size(), 1u);
        EXPECT_EQ(renderer.calls[0].rect, (Rect{10, 20, c.size.x, c.size.y}));
        ASSERT_EQ(renderer.calls[0].source.has_value(), c.source.has_value());
        if (c.source) {
            EXPECT_NEAR(renderer.calls[0].source->x, c.source->x, 1e-3f);
            EXPECT_NEAR(renderer.calls[0].source->y, c.source->y, 1e-3f);
            EXPECT_NEAR(renderer.calls[0].source->w, c.source->w, 1e-3f);
            EXPECT_NEAR(renderer.calls[0].source->h, c.source->h, 1e-3f);
        }
        // The node is removed before the next case, or its picture would be drawn again and break
        // the count of one call.
        scene.Destroy(node);
        scene.CollectGarbage();
    }
}

TEST_F(Pointer, GridPlacesActiveChildrenInRows) {
    Node& grid = Box("Days", {0, 0}, {1000, 1000});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 20};
    layout.columns = 3;
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Box("Day", {0, 0}, {1, 1}, &grid));
    cells[1]->SetActive(false);
    ui.Draw();
    // The inactive cell takes no slot, so cells 0, 2, 3 and 4 fill slots 0 to 3. Slot 1 starts at
    // 100 + 10 = 110; slot 3 wraps to the second of the three-column rows, at y = 50 + 20 = 70.
    // The children's own 1 by 1 size gives way to the cell size.
    EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->CanvasRect(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(cells[2]->GetComponent<RectTransform>()->CanvasRect(), (Rect{110, 0, 100, 50}));
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->CanvasRect(), (Rect{0, 70, 100, 50}));
}

TEST_F(Pointer, BurstFadesOutOnRealTimeAndThenDrawsNothing) {
    Node& node = scene.CreateNode("Stars", &canvasNode);
    node.AddComponent<RectTransform>();
    auto& burst = node.AddComponent<ParticleBurst>();
    burst.count = 8;
    burst.Play();
    ui.Draw();
    // The node has no image, so each recorded call is one particle.
    EXPECT_EQ(renderer.calls.size(), 8u);
    const float firstAlpha = renderer.calls[0].color.a;
    for (int i = 0; i < 18; ++i) Frame();  // 0.3 s
    renderer.calls.clear();
    ui.Draw();
    ASSERT_EQ(renderer.calls.size(), 8u);
    EXPECT_LT(renderer.calls[0].color.a, firstAlpha);
    // With the 18 frames before, this makes 38 frames, about 0.63 s. The burst must still draw all
    // its particles at 0.3 s and have ended by now.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(Pointer, VisitorReportsNamedElementsWithTheirState) {
    Node& shown = Box("Shown", {0, 0}, {10, 10});
    shown.AddComponent<Button>().interactable = false;
    Node& hidden = Box("Hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    std::vector<std::string> lines;
    ui.VisitElements([&](const UIElementInfo& e) {
        lines.push_back(e.node.Name() + (e.visible ? " visible" : " hidden") +
                        (e.interactable ? " interactable" : " disabled"));
    });
    // The visit goes parent first and includes inactive nodes, which are reported as hidden. A
    // node without a button, such as Canvas or Hidden, counts as interactable.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Canvas visible interactable", "Shown visible disabled",
                                        "Hidden hidden interactable"}));
}

TEST_F(Pointer, ClickListenerMayDestroyTheButtonsOwnScreen) {
    Node& screen = Box("Screen", {0, 0}, {500, 500});
    auto& button = screen.AddComponent<Button>();
    // The button's own node is destroyed while its click is still being delivered. The release and
    // the frame after it must both get through that, and then nothing may be hit where the screen
    // was.
    button.AddListener([&] { scene.Destroy(screen); });
    Down({100, 100});
    Up({100, 100});
    Frame();
    EXPECT_EQ(ui.HitTest({100, 100}), nullptr);
}
