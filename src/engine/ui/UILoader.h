#pragma once
// Builds a widget tree from an authored screen file (assets/ui/<screen>.json). The document is
// one node object:
//
//   { "name": "Panel",                      node name; logic and the driver find widgets by it
//     "active": true,                       optional, default true
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1],   fractions of the parent, y down
//               "anchor": [0.5, 0.5],       shorthand: anchorMin = anchorMax
//               "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0],   design pixels
//               "fullScreen": false,        anchored in the whole output, not the parent
//               "fullHeight": false },      in the design's width over the safe area's height
//                                           the rect is optional; its defaults fill the parent
//     "scale": [1, 1] or 1, "rotation": 0,  node local scale and turn (degrees, counterclockwise)
//     "components": [ { "type": "Image", "color": "#FFFFFF", ... }, ... ],
//     "children": [ { ...node... }, ... ] }
//
// Component types and fields (all optional; colours "#RRGGBB" or "#RRGGBBAA"):
//   Canvas        sortOrder, designSize
//   Image         color, texture (file name), emoji, preserveAspect, cover, radius,
//                 gradient ["#top", "#bottom"], raycastTarget
//   Text          text, size, color, align (left|center|right), valign (top|middle|bottom),
//                 bold, raycastTarget
//   Button        interactable, pressedScale
//   Slider        value (0..1), fill, handle (names of nodes below the slider), interactable
//   Toggle        isOn, checkmark, offMark (names of nodes below the toggle), interactable
//   CanvasGroup   alpha, interactable, blocksRaycasts
//   GridLayout    cell, spacing, padding, columns, center
//   ParticleBurst count, lifetime, speed, size, gravity, colors [...], emoji, seed
//   DragArea      (none)
// plus any type game code registers in the UIComponentRegistry. Every node gets a RectTransform.
//
// Unknown fields and types, and fields of the wrong type, are skipped with a warning. A file that
// is missing or is not a JSON node object gives an error line and builds nothing. A tree deeper
// than kMaxDepth nodes is cut there, with an error line.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIComponentRegistry.h"

namespace engine {

class UILoader {
  public:
    static constexpr int kMaxDepth = 64;  // nodes from the root down, the root included

    UILoader(const UIComponentRegistry& registry, Log& log) : registry_(registry), log_(log) {}

    // Each returns the new tree's root, made a child of `parent` (null: a scene root), or null
    // when nothing could be built. `source` names the document in log lines.
    Node* LoadFile(Scene& scene, const std::filesystem::path& file, Node* parent = nullptr);
    Node* LoadText(Scene& scene, std::string_view json, std::string_view source,
                   Node* parent = nullptr);
    Node* Build(Scene& scene, const nlohmann::json& document, std::string_view source,
                Node* parent = nullptr);

  private:
    const UIComponentRegistry& registry_;
    Log& log_;
};

}  // namespace engine
