#pragma once
// Typed reads of one authored JSON object (a node's rect or a component's fields). A missing key
// gives the fallback; a key of the wrong type gives the fallback and a warning. WarnUnused then
// warns about every key nobody read, so typos in authored screens show up in the log.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class UIFields {
  public:
    // `object` must outlive the reader; `where` names it in log lines ("loading.json: Title/Text").
    UIFields(const nlohmann::json& object, Log& log, std::string where);

    bool Has(std::string_view key) const;
    float Float(std::string_view key, float fallback);
    int Int(std::string_view key, int fallback);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback = {});
    // [x, y]; a single number n reads as [n, n].
    Vec2 Vector(std::string_view key, Vec2 fallback);
    // "#RRGGBB" or "#RRGGBBAA".
    Color Colour(std::string_view key, Color fallback);
    std::vector<Color> Colours(std::string_view key, std::vector<Color> fallback);
    // The raw value (marked as read), or null when absent.
    const nlohmann::json* Raw(std::string_view key);
    // Keys that are not fields at all (for example "type"): never reported.
    void Ignore(std::string_view key) { used_.emplace(key); }

    void WarnUnused();
    void Warn(std::string_view message);
    Log& GetLog() { return log_; }
    const std::string& Where() const { return where_; }

    static std::optional<Color> ParseColour(std::string_view text);

  private:
    const nlohmann::json& object_;
    Log& log_;
    std::string where_;
    std::set<std::string, std::less<>> used_;
};

// The component T on the node that field `key` names in the subtree of `node`; null when the
// field is absent, and null with a warning when it names no node carrying a T.
template <class T>
T* Linked(Node& node, UIFields& fields, std::string_view key) {
    const std::string name = fields.String(key);
    if (name.empty()) return nullptr;
    Node* target = node.Find(name);
    T* component = target ? target->GetComponent<T>() : nullptr;
    if (!component) fields.Warn("'" + std::string(key) + "' names no fitting node '" + name + "'");
    return component;
}

}  // namespace engine
