/*
 * Turns a JSON screen document into a live node tree in two passes. The first walks the document,
 * makes the nodes with their rect, scale, rotation and active state, and queues the component
 * lists; the second runs the registered factories over that queue, so a factory finds the nodes
 * below its own already built. Callbacks collected in the build context run last, over the whole
 * tree. LoadFile passes its text to LoadText, which parses it and hands the document to Build.
 * Without a usable document object the result is null; faults further in are logged and the rest
 * is still built.
 */
#include "engine/ui/UILoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/Json.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The component list is a pointer into the caller's document, so that document must stay alive and
// unchanged until AddComponents has run.
struct Pending {
    Node* node;
    const nlohmann::json* components;
    std::string path;
};

class TreeBuilder {
  public:
    TreeBuilder(Scene& scene, Log& log, std::string_view source)
        : scene_(scene), log_(log), source_(source) {}

    // Makes the node and its subtree; components are left for later (children first). Nodes
    // deeper than UILoader::kMaxDepth are skipped, with one error line for the file.
    Node& MakeNode(const nlohmann::json& object, Node* parent, const std::string& parentPath,
                   int depth = 1) {
        const auto nameIt = object.find("name");
        const std::string name =
            nameIt != object.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
        // A "Title" below "Panel" logs as "Panel/Title"; below a nameless root it is just "Title".
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        UIFields f(object, log_, std::string(source_) + ": " + path);
        if (nameIt != object.end() && !nameIt->is_string()) f.Warn("'name' is not a string");
        // The name was read by hand because f needs it in its path, so f has to be told that the
        // field is known.
        f.Ignore("name");

        Node& node = scene_.CreateNode(name, parent);
        auto& rt = node.AddComponent<RectTransform>();
        if (const nlohmann::json* rect = f.Raw("rect")) ReadRect(*rect, rt, path);
        node.localScale = Scale(f);
        node.localEulerAngles.z = f.Float("rotation", 0);
        node.SetActive(f.Bool("active", true));

        // Recursing before this node queues its own components is what puts children first in
        // pending_. The root has depth 1, so a node at depth 64 is still made and only its
        // children are dropped.
        if (const nlohmann::json* children = f.Raw("children")) {
            if (!children->is_array()) f.Warn("'children' is not a list");
            // Iterate the document itself: pending components point into it.
            if (children->is_array() && !children->empty() && depth == UILoader::kMaxDepth)
                TooDeep(path);
            else if (children->is_array())
                for (const auto& child : *children) {
                    if (child.is_object())
                        MakeNode(child, &node, path, depth + 1);
                    else
                        f.Warn("a child that is not an object is skipped");
                }
        }
        if (const nlohmann::json* components = f.Raw("components")) {
            if (components->is_array())
                pending_.push_back({&node, components, path});
            else
                f.Warn("'components' is not a list");
        }
        f.WarnUnused();
        return node;
    }

    void AddComponents(const UIComponentRegistry& registry, UIBuildContext& context) {
        for (const Pending& p : pending_)
            for (const auto& component : *p.components)
                AddComponent(registry, context, p, component);
    }

  private:
    void TooDeep(const std::string& path) {
        if (tooDeep_) return;
        tooDeep_ = true;
        log_.Error("UI: " + std::string(source_) + ": " + path + " is nested " +
                   std::to_string(UILoader::kMaxDepth) + " levels deep; its children are skipped");
    }

    void ReadRect(const nlohmann::json& rect, RectTransform& rt, const std::string& path) {
        UIFields f(rect, log_, std::string(source_) + ": " + path + " rect");
        if (!rect.is_object()) {
            f.Warn("'rect' is not an object");
            return;
        }
        // The shorthand comes first so that the explicit fields can override it: anchor [0.5, 0.5]
        // with anchorMax [1, 0.5] ends as min (0.5, 0.5) and max (1, 0.5). Each read passes the
        // current value as its fallback, so an absent field keeps the default.
        if (f.Has("anchor")) rt.anchorMin = rt.anchorMax = f.Vector("anchor", rt.anchorMin);
        rt.anchorMin = f.Vector("anchorMin", rt.anchorMin);
        rt.anchorMax = f.Vector("anchorMax", rt.anchorMax);
        rt.pivot = f.Vector("pivot", rt.pivot);
        rt.anchoredPosition = f.Vector("pos", rt.anchoredPosition);
        rt.sizeDelta = f.Vector("size", rt.sizeDelta);
        rt.fullScreen = f.Bool("fullScreen", rt.fullScreen);
        rt.fullHeight = f.Bool("fullHeight", rt.fullHeight);
        f.WarnUnused();
    }

    static Vec3 Scale(UIFields& f) {
        const Vec2 s = f.Vector("scale", {1, 1});
        return {s.x, s.y, 1};
    }

    void AddComponent(const UIComponentRegistry& registry, UIBuildContext& context,
                      const Pending& p, const nlohmann::json& component) {
        UIFields f(component, log_, std::string(source_) + ": " + p.path);
        const std::string type = component.is_object() ? f.String("type") : std::string{};
        if (type.empty()) {
            f.Warn("a component without a \"type\" is skipped");
            return;
        }
        const UIComponentFactory* factory = registry.Find(type);
        if (!factory) {
            f.Warn("unknown component type '" + type + "' skipped");
            return;
        }
        // A second reader, so that log lines also name the component type. It has not seen "type"
        // being read, hence the Ignore.
        UIFields fields(component, log_, std::string(source_) + ": " + p.path + " " + type);
        fields.Ignore("type");
        try {
            (*factory)(*p.node, fields, context);
        } catch (const std::exception& e) {
            // Only this component is given up; what the factory had already done to the node
            // stays. The unused-field check is skipped, as fields the factory never reached would
            // be reported too.
            log_.Error("UI: " + fields.Where() + ": " + e.what());
            return;
        }
        fields.WarnUnused();
    }

    Scene& scene_;
    Log& log_;
    std::string_view source_;
    std::vector<Pending> pending_;  // in post-order: children before their parent
    bool tooDeep_ = false;
};

}  // namespace

Node* UILoader::LoadFile(Scene& scene, const std::filesystem::path& file, Node* parent) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_.Error("UI: cannot read " + file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Log lines name the document by its file name alone, without the directories.
    return LoadText(scene, text.str(), file.filename().string(), parent);
}

Node* UILoader::LoadText(Scene& scene, std::string_view json, std::string_view source,
                         Node* parent) {
    std::string problem;
    const std::optional<nlohmann::json> document = ParseJson(json, &problem);
    if (!document) {
        log_.Error("UI: " + std::string(source) + " is not valid JSON: " + problem);
        return nullptr;
    }
    // The parsed document lives only until this function returns, which is enough because Build
    // empties its queue of pointers into it before returning.
    return Build(scene, *document, source, parent);
}

Node* UILoader::Build(Scene& scene, const nlohmann::json& document, std::string_view source,
                      Node* parent) {
    if (!document.is_object()) {
        log_.Error("UI: " + std::string(source) + " is not a node object");
        return nullptr;
    }
    TreeBuilder builder(scene, log_, source);
    Node& root = builder.MakeNode(document, parent, "");
    UIBuildContext context{root, {}};
    builder.AddComponents(registry_, context);
    for (size_t i = 0; i < context.afterBuild.size(); ++i) {
        // Caught one at a time, so a callback that throws neither stops the later ones nor costs
        // the caller the finished tree.
        try {
            context.afterBuild[i]();
        } catch (const std::exception& e) {
            log_.Error("UI: " + std::string(source) + ": " + e.what());
        }
    }
    return &root;
}

}  // namespace engine
