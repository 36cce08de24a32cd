/*
 * Maps type names from screen files to factories that add a component to a node and fill it from
 * JSON fields. The constructor registers the built-in widgets through the same Register call that
 * game code uses. Factories mostly pass a member's current value as the fallback, so an absent or
 * malformed field leaves the class default in place. Links to other nodes are resolved within the
 * node's subtree, which relies on children being built first.
 */
#include "engine/ui/UIComponentRegistry.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

void ReadGraphic(Graphic& g, UIFields& f) {
    g.color = f.Colour("color", g.color);
    g.raycastTarget = f.Bool("raycastTarget", g.raycastTarget);
}

// The fallback is what the widget's constructor set: a Slider without the field keeps its
// pressedScale of 1, not the base's 0.95. Hover scale and the tints aren't read here, so naming
// them in a file gets them reported as unknown.
void ReadSelectable(Selectable& s, UIFields& f) {
    s.interactable = f.Bool("interactable", s.interactable);
    s.pressedScale = f.Float("pressedScale", s.pressedScale);
}

// An unknown word warns here and centres. A value that isn't a string has already been warned
// about by String, which returns "center", so it doesn't warn twice.
HAlign ReadHAlign(UIFields& f) {
    const std::string a = f.String("align", "center");
    if (a == "left") return HAlign::Left;
    if (a == "right") return HAlign::Right;
    if (a != "center") f.Warn("'align' is not left, center or right");
    return HAlign::Center;
}

VAlign ReadVAlign(UIFields& f) {
    const std::string a = f.String("valign", "middle");
    if (a == "top") return VAlign::Top;
    if (a == "bottom") return VAlign::Bottom;
    if (a != "middle") f.Warn("'valign' is not top, middle or bottom");
    return VAlign::Middle;
}

}  // namespace

UIComponentRegistry::UIComponentRegistry() {
    Register("Canvas", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& c = n.AddComponent<Canvas>();
        c.sortOrder = f.Int("sortOrder", c.sortOrder);
        c.designSize = f.Vector("designSize", c.designSize);
    });
    Register("Image", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& image = n.AddComponent<Image>();
        ReadGraphic(image, f);
        image.textureFile = f.String("texture");
        image.emoji = f.String("emoji");
        image.preserveAspect = f.Bool("preserveAspect", image.preserveAspect);
        image.cover = f.Bool("cover", image.cover);
        image.cornerRadius = f.Float("radius", image.cornerRadius);
        // A malformed list comes back as the empty fallback after its own warning, so the count
        // warning below is for well-formed lists of one colour or of three and more.
        const std::vector<Color> gradient = f.Colours("gradient", {});
        if (gradient.size() == 2) {
            image.gradient = true;
            image.gradientTop = gradient[0];
            image.gradientBottom = gradient[1];
        } else if (!gradient.empty()) {
            f.Warn("'gradient' needs two colours, top and bottom");
        }
    });
    Register("Text", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& text = n.AddComponent<Text>();
        ReadGraphic(text, f);
        text.text = f.String("text");
        text.fontSize = f.Float("size", text.fontSize);
        text.hAlign = ReadHAlign(f);
        text.vAlign = ReadVAlign(f);
        text.bold = f.Bool("bold", text.bold);
    });
    Register("Button", [](Node& n, UIFields& f, UIBuildContext&) {
        ReadSelectable(n.AddComponent<Button>(), f);
    });
    Register("Slider", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& slider = n.AddComponent<Slider>();
        ReadSelectable(slider, f);
        slider.fillRect = Linked<RectTransform>(n, f, "fill");
        slider.handleRect = Linked<RectTransform>(n, f, "handle");
        // Set after the links, so that the fill and handle take the authored value during the
        // build. The silent setter keeps loading a screen from looking like a change made by the
        // player.
        slider.SetValueWithoutNotify(f.Float("value", 0));
    });
    Register("Toggle", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& toggle = n.AddComponent<Toggle>();
        ReadSelectable(toggle, f);
        toggle.checkmark = Linked<Graphic>(n, f, "checkmark");
        toggle.offMark = Linked<Graphic>(n, f, "offMark");
        // The marks must be linked before this call, because it switches their nodes on or off to
        // match the state. It does so even for false, where the state itself doesn't change.
        toggle.SetIsOnWithoutNotify(f.Bool("isOn", false));
    });
    Register("CanvasGroup", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& group = n.AddComponent<CanvasGroup>();
        group.alpha = f.Float("alpha", group.alpha);
        group.interactable = f.Bool("interactable", group.interactable);
        group.blocksRaycasts = f.Bool("blocksRaycasts", group.blocksRaycasts);
    });
    Register("GridLayout", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& grid = n.AddComponent<GridLayout>();
        grid.cellSize = f.Vector("cell", grid.cellSize);
        grid.spacing = f.Vector("spacing", grid.spacing);
        grid.padding = f.Vector("padding", grid.padding);
        grid.columns = f.Int("columns", grid.columns);
        grid.centerHorizontally = f.Bool("center", grid.centerHorizontally);
    });
    Register("ParticleBurst", [](Node& n, UIFields& f, UIBuildContext&) {
        auto& burst = n.AddComponent<ParticleBurst>();
        ReadGraphic(burst, f);
        burst.count = f.Int("count", burst.count);
        burst.lifetime = f.Float("lifetime", burst.lifetime);
        burst.speed = f.Float("speed", burst.speed);
        burst.size = f.Float("size", burst.size);
        burst.gravity = f.Float("gravity", burst.gravity);
        burst.colors = f.Colours("colors", burst.colors);
        burst.emoji = f.String("emoji");
        // Without a seed the value is 1, so bursts with the same settings repeat the same pattern
        // until given different seeds. A negative seed wraps to a large unsigned number, which
        // still differs from seed to seed.
        burst.Seed(static_cast<uint64_t>(f.Int("seed", 1)));
    });
    // Reads no fields, so settings written on a DragArea are reported as unknown.
    Register("DragArea", [](Node& n, UIFields&, UIBuildContext&) { n.AddComponent<DragArea>(); });
}

void UIComponentRegistry::Register(std::string type, UIComponentFactory factory) {
    factories_[std::move(type)] = std::move(factory);
}

// The map's transparent comparator lets a string_view be looked up without building a string. The
// returned pointer stays valid when other types are registered, since map entries don't move;
// registering the same name again changes the factory it points to.
const UIComponentFactory* UIComponentRegistry::Find(std::string_view type) const {
    const auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine
