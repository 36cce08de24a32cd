/*
 * Feeds JSON to UILoader as text, as a file or as an already parsed document, and checks the node
 * tree it builds and the lines it logs. Component types are resolved through a registry that the
 * fixture extends with a test controller. Two kinds of failure are kept apart: input that cannot
 * be parsed or is not an object returns null and leaves the scene untouched, while a bad field,
 * component or child costs only itself and the rest is still built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILoader.h"

using namespace engine;
using engine::test::UIFixture;

namespace {

// Stands in for a screen controller the game registers: it looks up its widgets by name when
// created and reads a field of its own.
struct ScreenController : Component {
    float duration = 0.2f;
    Text* percent = nullptr;
    // Finds the text among the nodes below its own, so those must exist by now; without a match
    // `percent` stays null.
    void Awake() override {
        if (Node* n = GetNode().Find("Percent")) percent = n->GetComponent<Text>();
    }
};

// The controller and the slider both refer to nodes declared further down, under "children", so
// their components can only be completed once the children are built. "Skip" starts inactive to
// show that such nodes are built too.
const char* kLoading = R"({
  "name": "UILoading",
  "rect": { "fullScreen": true },
  "components": [ { "type": "Image", "gradient": ["#FFE0F0", "#D0E8FF"] },
                  { "type": "CanvasGroup", "alpha": 0.5 },
                  { "type": "ScreenController", "duration": 0.4 } ],
  "children": [
    { "name": "Percent",
      "rect": { "anchor": [0.5, 0.5], "size": [600, 80], "pos": [0, 200] },
      "components": [ { "type": "Text", "text": "Loading...00 %", "size": 56, "bold": true,
                        "color": "#334455CC", "align": "left" } ] },
    { "name": "Bar", "rect": { "anchor": [0.5, 0.5], "size": [800, 40], "pos": [0, 300] },
      "components": [ { "type": "Image", "color": "#FFFFFF", "radius": 20 },
                      { "type": "Slider", "value": 0.25, "fill": "Fill", "interactable": false } ],
      "children": [ { "name": "Fill", "components": [ { "type": "Image", "color": "#88CC88" } ] } ] },
    { "name": "Skip", "active": false, "rect": { "anchor": [1, 0], "pivot": [1, 0], "size": [200, 100] },
      "components": [ { "type": "Button" }, { "type": "Image", "emoji": "⏭" } ] }
  ]
})";

// Whether one of `lines` is at `level` ("[warning]") and holds `text`.
bool HasLine(const std::vector<std::string>& lines, std::string_view level, std::string_view text) {
    // Both pieces must occur in the same line. An empty string is found in any line, so an empty
    // `level` accepts every level and an empty `text` accepts any message at that level.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(level) != std::string::npos && line.find(text) != std::string::npos;
    });
}

class Loader : public UIFixture {
  protected:
    Loader() {
        // The factory passes 0.2 as the fallback for a missing "duration"; the loading screen
        // gives 0.4 so that a value really read from the JSON can be told from the default.
        registry.Register("ScreenController", [](Node& n, UIFields& f, UIBuildContext&) {
            n.AddComponent<ScreenController>().duration = f.Float("duration", 0.2f);
        });
    }
    // Each call fetches the recent lines anew. Tests that check several messages from one load
    // take the lines once and search that list with HasLine instead.
    bool Logged(std::string_view level, std::string_view text) {
        return HasLine(log.TakeRecent(), level, text);
    }

    // Declared before `loader`, whose initializer uses it; members are constructed in declaration
    // order.
    UIComponentRegistry registry;
    UILoader loader{registry, log};
};

}  // namespace

TEST_F(Loader, BuildsTheTreeWithRectsWidgetsAndGameComponents) {
    Node* root = loader.LoadText(scene, kLoading, "loading.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), &canvasNode);
    EXPECT_EQ(root->Name(), "UILoading");
    EXPECT_TRUE(root->GetComponent<RectTransform>()->fullScreen);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);

    auto* controller = root->GetComponent<ScreenController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->duration, 0.4f);
    ASSERT_NE(controller->percent, nullptr);  // children were complete when it was created
    EXPECT_EQ(controller->percent->text, "Loading...00 %");
    EXPECT_FLOAT_EQ(controller->percent->fontSize, 56);
    EXPECT_TRUE(controller->percent->bold);
    EXPECT_EQ(controller->percent->hAlign, HAlign::Left);
    // The last two hex digits are alpha: 0xCC / 255 = 0.8.
    EXPECT_EQ(controller->percent->color, Color::Rgb(0x33, 0x44, 0x55, 0xCC / 255.0f));
    // The anchor puts the centre at (540, 960) of the 1080 by 1920 canvas and "pos" lowers it to
    // (540, 1160). Half of 600 by 80 back from there gives the corner (240, 1120).
    EXPECT_EQ(controller->percent->GetNode().GetComponent<RectTransform>()->CanvasRect(),
              (Rect{240, 1120, 600, 80}));

    auto* slider = root->Find("Bar")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FALSE(slider->interactable);
    // The slider sizes its fill: 0.25 of the bar's 800 is 200, already in place before any UI
    // frame has run. Find also reaches this node two levels down.
    EXPECT_EQ(root->Find("Fill")->GetComponent<RectTransform>()->CanvasRect().w, 200);

    Node* skip = root->Find("Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_NE(skip->GetComponent<Button>(), nullptr);
    // No warning of any kind, so every field used in the sample text is one the loader knows.
    EXPECT_FALSE(Logged("warning", ""));
}

TEST_F(Loader, BrokenFilesLogAnErrorAndBuildNothing) {
    const size_t before = scene.NodeCount();
    // Truncated text and empty text fail to parse; the array and the bare string are valid JSON
    // but not the object a node needs.
    const char* broken[] = {R"({"name": "A", "children": [)", "[1, 2]", "", "\"text\""};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_EQ(loader.LoadText(scene, text, "broken.json", &canvasNode), nullptr);
        EXPECT_TRUE(Logged("error", "broken.json"));
    }
    EXPECT_EQ(loader.LoadFile(scene, "/nonexistent/ui/none.json", &canvasNode), nullptr);
    EXPECT_TRUE(Logged("error", "none.json"));
    EXPECT_EQ(scene.NodeCount(), before);
}

TEST_F(Loader, NumbersBeyondRangeAndDeepNestingAreErrorLinesNotCrashes) {
    const size_t before = scene.NodeCount();
    std::string deep;
    // Each round opens an object and an array, giving 200000 nested levels, enough to exhaust the
    // stack of a parser that recurses without a limit.
    for (int i = 0; i < 100000; ++i) deep += R"({"name":"n","children":[)";
    deep += R"({"name":"leaf"})";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    struct Case {
        std::string text;
        const char* reason;
    };
    // 1e309 and -1e400 exceed even a double, whose largest value is about 1.8e308, so the parse
    // itself fails. In the third text, byte 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot
    // continue.
    const Case cases[] = {
        {R"({"name": "A", "rotation": 1e309})", "number overflow"},
        {R"({"name": "A", "components": [{"type": "Image", "radius": -1e400}]})",
         "number overflow"},
        {"{\"name\": \"\xc3\x28\"}", "invalid string"},
        {deep, "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(loader.LoadText(scene, c.text, "bad.json", &canvasNode), nullptr);
        EXPECT_TRUE(Logged("error", std::string("bad.json is not valid JSON: ")));
    }
    EXPECT_EQ(scene.NodeCount(), before);

    // A document handed over already parsed is cut at the deepest level the loader builds.
    nlohmann::json document = {{"name", "leaf"}};
    // Wraps from the leaf outwards. Moving the document into its parent keeps each round cheap; a
    // copy would duplicate the whole tree built so far.
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json parent = {{"name", "n"}, {"children", nlohmann::json::array()}};
        parent["children"].push_back(std::move(document));
        document = std::move(parent);
    }
    Node* root = loader.Build(scene, document, "deep.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    // Starts at 1 for the root and adds one for each step down the first child, so it counts
    // nodes, not links.
    int depth = 1;
    for (Node* node = root; !node->Children().empty(); node = node->Children().front()) ++depth;
    EXPECT_EQ(depth, UILoader::kMaxDepth);
    EXPECT_TRUE(Logged("error", "deep.json: n/n/n"));
    // Within the limit nothing is said.
    nlohmann::json fine = {{"name", "leaf"}};
    // Starting at 1 adds kMaxDepth - 1 parents to the leaf, exactly kMaxDepth nodes: the deepest
    // tree that is still built whole.
    for (int i = 1; i < UILoader::kMaxDepth; ++i) {
        nlohmann::json parent = {{"name", "n"}, {"children", nlohmann::json::array()}};
        parent["children"].push_back(std::move(fine));
        fine = std::move(parent);
    }
    ASSERT_NE(loader.Build(scene, fine, "fine.json", &canvasNode), nullptr);
    EXPECT_FALSE(Logged("", "fine.json"));
    // The search starts at the canvas, which holds both trees. The first lost its leaf to the cut,
    // so a match can only come from the second.
    EXPECT_NE(root->Parent()->Find("leaf"), nullptr);
}

TEST_F(Loader, FieldsBeyondTheirTypesRangeKeepTheFallback) {
    // These numbers parse, since a double holds them, but do not fit their fields: a float ends
    // near 3.4e38 and a 32-bit int at 2147483647. One bad element rejects the whole pair, so
    // "scale" stays at 1, 1 rather than taking its valid half.
    Node* root = loader.LoadText(scene, R"({"name": "P", "rotation": 1e300, "scale": [1, 1e39],
        "components": [{"type": "Text", "size": 1e200}, {"type": "Canvas", "sortOrder": 3000000000}]})",
                                 "wide.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> lines = log.TakeRecent();
    auto has = [&](std::string_view text) { return HasLine(lines, "[warning]", text); };
    EXPECT_TRUE(has("'rotation' is not a number in range"));
    EXPECT_TRUE(has("'scale' is not [x, y]"));
    EXPECT_TRUE(has("'size' is not a number in range"));
    EXPECT_TRUE(has("'sortOrder' is not a whole number in range"));
    EXPECT_EQ(root->localEulerAngles.z, 0);
    EXPECT_EQ(root->localScale, (Vec3{1, 1, 1}));
}

TEST_F(Loader, UnknownOrMistypedFieldsAreSkippedWithAWarning) {
    // Mistakes at each level, node, rect, component and child, are mixed with valid parts, to show
    // that one load reports them all and keeps the rest.
    Node* root = loader.LoadText(scene, R"({
      "name": "Panel", "colour": "#FFFFFF", "rect": { "size": "big" },
      "components": [ { "type": "Image", "color": "pink", "radius": 12, "shine": true },
                      { "type": "Sparkles" }, { "color": "#FFFFFF" }, 7 ],
      "children": [ 3, { "name": "Kept" } ] })",
                                 "panel.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> lines = log.TakeRecent();
    auto has = [&](std::string_view text) { return HasLine(lines, "[warning]", text); };
    EXPECT_TRUE(has("unknown field 'colour'"));
    EXPECT_TRUE(has("'size' is not [x, y]"));
    EXPECT_TRUE(has("'color' is not a colour"));
    EXPECT_TRUE(has("unknown field 'shine'"));
    EXPECT_TRUE(has("unknown component type 'Sparkles'"));
    EXPECT_TRUE(has("without a \"type\""));
    EXPECT_TRUE(has("child that is not an object"));
    auto* image = root->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Color{});  // the fallback
    // The radius comes after the bad colour in the same component and is still applied.
    EXPECT_FLOAT_EQ(image->cornerRadius, 12);
    EXPECT_NE(root->Find("Kept"), nullptr);
}

TEST_F(Loader, AFactoryThatThrowsLosesOnlyItsComponent) {
    // Registered after the loader was constructed, so the loader has to look types up in this same
    // registry when it builds.
    registry.Register("Fragile", [](Node&, UIFields& f, UIBuildContext&) {
        (void)f.Raw("limit")->get<int>();  // "limit" is a string: nlohmann throws
    });
    Node* root = loader.LoadText(scene, R"({"name": "R", "components": [
        {"type": "Fragile", "limit": "x"}, {"type": "Button"}]})",
                                 "fragile.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    // The button follows the throwing component in the list, so finding it shows that the build
    // went on.
    EXPECT_NE(root->GetComponent<Button>(), nullptr);
    EXPECT_TRUE(Logged("error", "fragile.json"));
}

TEST_F(Loader, SampleScreenLoads) {
    // The path starts from a source directory macro set at build time, so the test does not depend
    // on the working directory.
    Node* root = loader.LoadFile(
        scene, std::string(TESSERA_SOURCE_DIR) + "/tests/fixtures/ui/sample.json", &canvasNode);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(Logged("warning", ""));
    ui.Draw();
    EXPECT_FALSE(renderer.calls.empty());
    // Looked up by name across the UI, so the sample screen has to keep a button called
    // PlayButton.
    EXPECT_TRUE(ui.FindButton("PlayButton"));
}
