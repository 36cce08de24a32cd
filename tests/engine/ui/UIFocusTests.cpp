/*
 * Exercises keyboard focus and mouse hover through whole UI frames: a test places widgets, feeds
 * one key, touch or hover, lets `ui.Update` react, then looks at the focused widget, the recorded
 * clicks or the draw calls. The first Tab or arrow only reveals the focus; later ones move it.
 * Focus is also re-evaluated in frames without a key, which is how it follows a popup that opens
 * or closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::test::UIFixture;

namespace {

class Keyboard : public UIFixture {
  protected:
    Button& MakeButton(std::string name, Vec2 position, Vec2 size = {100, 100}) {
        auto& button = Box(std::move(name), position, size).AddComponent<Button>();
        // Clicks are logged by node name, so a test can check which button was pressed, how often
        // and in what order.
        button.AddListener([this, &button] { clicked.push_back(button.GetNode().Name()); });
        return button;
    }
    // BeginFrame comes first so that the key belongs to the frame `ui.Update` then reads. The
    // parameter type is qualified because this method's name hides the enum inside the class;
    // `Key::Tab` still works in the tests, since lookup before `::` ignores functions.
    void Key(engine::Key key, bool shift = false) {
        input.BeginFrame(1.0 / 60);
        input.PressKey(key, shift);
        ui.Update(input, 1.0 / 60);
    }
    std::string FocusedName() {
        const Selectable* focused = ui.Focus().Focused();
        return focused ? focused->GetNode().Name() : "";
    }
    // How many textures the last draw sent: the ring is the only one here.
    size_t RingPieces() {
        renderer.calls.clear();
        ui.Draw();
        size_t n = 0;
        for (const auto& call : renderer.calls) n += call.kind == "texture";
        return n;
    }

    std::vector<std::string> clicked;
};

}  // namespace

TEST_F(Keyboard, TabWalksTheButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    // Created in an order unlike the reading order, so creation order cannot pass. TopLeft's
    // centre, y 170, lies within TopRight's 100 to 200, which makes them one row, read from the
    // left although TopLeft starts lower.
    MakeButton("Low", {100, 900});
    MakeButton("TopRight", {800, 100});
    MakeButton("TopLeft", {100, 120});
    Frame();
    EXPECT_FALSE(ui.Focus().Visible());
    EXPECT_EQ(RingPieces(), 0u) << "no ring before a key was used";

    Key(Key::Tab);  // the first key shows where the focus starts
    EXPECT_TRUE(ui.Focus().Visible());
    EXPECT_EQ(FocusedName(), "TopLeft");
    EXPECT_EQ(RingPieces(), 8u);
    std::vector<std::string> order;
    // Three steps from TopLeft visit the other two and wrap round to the start; Shift+Tab then
    // wraps the other way, to Low.
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab);
        order.push_back(FocusedName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TopRight", "Low", "TopLeft"}));
    Key(Key::Tab, true);
    EXPECT_EQ(FocusedName(), "Low");
    Key(Key::Enter);
    Key(Key::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Low", "Low"}));

    Down({500, 500});  // a touch hides the focus again, and presses nothing
    EXPECT_FALSE(ui.Focus().Visible());
    EXPECT_EQ(RingPieces(), 0u);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(Keyboard, ArrowsGoToTheNearestWidgetAndMoveAFocusedSlider) {
    MakeButton("A", {100, 100});
    MakeButton("B", {700, 100});
    MakeButton("C", {120, 400});
    Node& track = Box("Volume", {400, 380}, {300, 40});
    auto& slider = track.AddComponent<Slider>();
    slider.SetValue(0.5f);
    Frame();
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "A");
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "B");
    Key(Key::Right);
    EXPECT_EQ(FocusedName(), "B") << "nothing further right: the focus stays";
    // From B's centre (750, 150), Volume's centre (550, 400) is 250 down and 200 across, while C's
    // (170, 450) is 300 down and 580 across, so Volume wins.
    Key(Key::Down);
    EXPECT_EQ(FocusedName(), "Volume");
    Key(Key::Left);
    EXPECT_EQ(FocusedName(), "Volume") << "left and right belong to the slider";
    // One press of Left takes 0.1 off the value.
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    Key(Key::Up);
    EXPECT_EQ(FocusedName(), "B");
}

TEST_F(Keyboard, AFocusThatCanNoLongerBeReachedGoesToWhatIsOnTop) {
    MakeButton("Play", {100, 100});
    Frame();
    Key(Key::Tab);
    ASSERT_EQ(FocusedName(), "Play");
    // A popup opens over the screen: a backdrop over everything and its own button.
    Node& backdrop = Box("Backdrop", {0, 0}, {1080, 1920});
    auto& close = Box("Close", {500, 500}, {100, 100}, &backdrop).AddComponent<Button>();
    Frame();
    EXPECT_EQ(ui.Focus().Focused(), &close);
    auto& toggle = Box("Switch", {500, 700}, {100, 60}, &backdrop).AddComponent<Toggle>();
    Key(Key::Down);
    ASSERT_EQ(ui.Focus().Focused(), &toggle);
    Key(Key::Enter);
    EXPECT_TRUE(toggle.IsOn());
    // This destroys Close and Switch along with the backdrop, so `close` and `toggle` must not be
    // used from here on.
    scene.Destroy(backdrop);
    Frame();
    EXPECT_EQ(FocusedName(), "Play");

    // While the world takes the arrows, an arrow leaves the widgets and nothing takes the
    // focus on its own; Tab still reaches them.
    ui.Focus().worldTakesArrows = true;
    Key(Key::Left);
    EXPECT_EQ(ui.Focus().Focused(), nullptr);
    Frame();
    EXPECT_EQ(ui.Focus().Focused(), nullptr);
    Key(Key::Enter);
    // Still empty for the whole test: the earlier Enter went to the toggle, and this one had no
    // focused widget to press.
    EXPECT_TRUE(clicked.empty());
    Key(Key::Tab);
    EXPECT_EQ(FocusedName(), "Play");
}

TEST_F(Keyboard, TheMouseHoverRaisesTheButtonUnderItOnly) {
    Button& play = MakeButton("Play", {100, 100});
    Button& off = MakeButton("Off", {400, 100});
    off.interactable = false;
    Frame();
    input.SetHover(Vec2{150, 150});
    Frame();
    EXPECT_TRUE(play.IsHovered());
    renderer.calls.clear();
    ui.Draw();
    // One call for each button's image, in creation order, so index 0 is Play.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_NEAR(renderer.calls[0].rect.w, 100 * play.hoveredScale, 1e-3f);
    // The boxes have a top-left pivot, yet the hovered button must grow about its centre: x stays
    // at 150.
    EXPECT_NEAR(renderer.calls[0].rect.Center().x, 150, 1e-3f);

    input.SetHover(Vec2{450, 150});  // over a button that takes no press
    Frame();
    EXPECT_FALSE(play.IsHovered());
    EXPECT_FALSE(off.IsHovered());
    input.SetHover(std::nullopt);
    Frame();
    renderer.calls.clear();
    ui.Draw();
    EXPECT_FLOAT_EQ(renderer.calls[0].rect.w, 100);
}
