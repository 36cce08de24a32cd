/*
 * Reads typed values out of a JSON object and keeps track of which keys were asked for. The typed
 * readers fetch through Raw, which marks the key as used, then check the type and fall back with a
 * warning on a mismatch. WarnUnused compares the object's keys with that record, so it has to run
 * after the last read. An object_ that isn't a JSON object behaves as if it had no keys.
 */
#include "engine/ui/UIFields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A number as a float, or nothing when it lies beyond float range.
std::optional<float> AsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Written as a negated <= so that NaN is refused along with values too large, such as 1e39.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

UIFields::UIFields(const nlohmann::json& object, Log& log, std::string where)
    : object_(object), log_(log), where_(std::move(where)) {}

bool UIFields::Has(std::string_view key) const {
    return object_.is_object() && object_.contains(key);
}

const nlohmann::json* UIFields::Raw(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Marked before the type is checked, so a key with a bad value gets its type warning but isn't
    // also called unknown. Has leaves no mark.
    used_.emplace(key);
    return &*it;
}

void UIFields::Warn(std::string_view message) {
    log_.Warning("UI: " + where_ + ": " + std::string(message));
}

float UIFields::Float(std::string_view key, float fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (const auto f = AsFloat(*v)) return *f;
    Warn("'" + std::string(key) + "' is not a number in range");
    return fallback;
}

int UIFields::Int(std::string_view key, int fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (v->is_number_integer()) {
        // A double holds every int exactly, so the range test is exact at the limits and
        // 3000000000 is refused instead of wrapping. A value written as 2.0 counts as a float in
        // the JSON library and is refused as well.
        const double d = v->get<double>();
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return v->get<int>();
    }
    Warn("'" + std::string(key) + "' is not a whole number in range");
    return fallback;
}

bool UIFields::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Warn("'" + std::string(key) + "' is not true or false");
    return fallback;
}

std::string UIFields::String(std::string_view key, std::string fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    Warn("'" + std::string(key) + "' is not a string");
    return fallback;
}

Vec2 UIFields::Vector(std::string_view key, Vec2 fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (const auto n = AsFloat(*v)) return {*n, *n};
    if (v->is_array() && v->size() == 2) {
        const auto x = AsFloat((*v)[0]), y = AsFloat((*v)[1]);
        if (x && y) return {*x, *y};
    }
    Warn("'" + std::string(key) + "' is not [x, y]");
    return fallback;
}

std::optional<Color> UIFields::ParseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form is opaque.
    int channels[4] = {0, 0, 0, 255};
    // Reads two digits per step: 7 characters give i = 0 to 2, 9 characters also give i = 3 for
    // alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* begin = text.data() + 1 + i * 2;
        const auto [end, ec] = std::from_chars(begin, begin + 2, channels[i], 16);
        // from_chars stops quietly at the first character that isn't a hex digit, so "1G" would
        // pass as 1 without the check on the end pointer.
        if (ec != std::errc{} || end != begin + 2) return std::nullopt;
    }
    return Color::Rgb(channels[0], channels[1], channels[2], channels[3] / 255.0f);
}

Color UIFields::Colour(std::string_view key, Color fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    if (v->is_string())
        if (auto c = ParseColour(v->get<std::string>())) return *c;
    Warn("'" + std::string(key) + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return fallback;
}

std::vector<Color> UIFields::Colours(std::string_view key, std::vector<Color> fallback) {
    const nlohmann::json* v = Raw(key);
    if (!v) return fallback;
    std::vector<Color> out;
    if (v->is_array())
        for (const auto& item : *v)
            if (item.is_string())
                if (auto c = ParseColour(item.get<std::string>())) out.push_back(*c);
    // One bad entry rejects the whole list, so positions never shift: three items with one invalid
    // leave out.size() at 2 and return the fallback. An empty array passes and gives an empty
    // list.
    if (!v->is_array() || out.size() != v->size()) {
        Warn("'" + std::string(key) + "' is not a list of colours");
        return fallback;
    }
    return out;
}

void UIFields::WarnUnused() {
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items())
        if (!used_.contains(key)) Warn("unknown field '" + key + "' ignored");
}

}  // namespace engine
