#pragma once
// The component kinds a UI screen file may name, by type name. The engine's widgets are there
// from the start; game code adds its own (a screen's controller, say) before loading screens.
// A factory adds its component to the node and reads its fields; fields it never reads are
// reported by the loader.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UIFields.h"

namespace engine {

// The tree being built. Factories run children first, so a factory sees its node's whole subtree
// with every component in place; work that needs the entire tree (links to nodes elsewhere)
// goes in AfterBuild, run once the whole file is built, in the order added.
struct UIBuildContext {
    Node& root;
    std::vector<std::function<void()>> afterBuild;
    void AfterBuild(std::function<void()> step) { afterBuild.push_back(std::move(step)); }
};

using UIComponentFactory =
    std::function<void(Node& node, UIFields& fields, UIBuildContext& context)>;

class UIComponentRegistry {
  public:
    // With the engine's widgets: Canvas, Image, Text, Button, Slider, Toggle, CanvasGroup,
    // GridLayout, ParticleBurst, DragArea.
    UIComponentRegistry();

    // Replaces any factory of the same name.
    void Register(std::string type, UIComponentFactory factory);
    const UIComponentFactory* Find(std::string_view type) const;

  private:
    std::map<std::string, UIComponentFactory, std::less<>> factories_;
};

}  // namespace engine
