#pragma once
// Plain records to and from JSON by field name. A record lists its fields once, in declaration
// order, with ENGINE_JSON_RECORD(Type, fields...) at namespace scope (next to the type) or
// ENGINE_JSON_MEMBERS(fields...) inside the class body (for class templates).
//
// Reading ignores keys without a field and leaves a field whose key is missing at the value it
// already holds, so a default-constructed record keeps its constructor's values. A value of the
// wrong type also keeps the field as it was; the read then returns false and names the first
// such field. Writing puts the fields in declaration order. Nothing here throws: every failure
// of the JSON library is caught and reported as a problem.
//
// Field types: bool, integers (range-checked), enums (as their integer), float, double,
// std::string, Vec2 [x, y], Vec3 [x, y, z], Color [r, g, b] or [r, g, b, a] (channels 0..1,
// clamped), std::vector of any of these, and other records.
//
// A strict read (JsonStrict) also holds every number to a declared range, clamping the ones
// outside it, and notes each clamp and each key that no field reads.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/NumberText.h"

#define ENGINE_JSON_VISIT_FIELD_(field) visit(#field, self.field);

#define ENGINE_JSON_RECORD(Type, ...)                                                    \
    template <class Self, class Visitor>                                                 \
    requires std::is_same_v<std::remove_const_t<Self>, Type>                             \
    inline void EngineJsonFields(Self& self, Visitor&& visit) {                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_VISIT_FIELD_, __VA_ARGS__)) \
    }

#define ENGINE_JSON_MEMBERS(...)                                                         \
    template <class Self, class Visitor>                                                 \
    static void EngineJsonFields(Self& self, Visitor&& visit) {                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_VISIT_FIELD_, __VA_ARGS__)) \
    }

namespace engine {

namespace json_detail {

struct NoVisit {
    template <class T>
    void operator()(const char*, T&) const {}
};

template <class T>
concept FreeFields = requires(T& value) {
    EngineJsonFields(value, NoVisit{});
};
template <class T>
concept MemberFields = requires(T& value) {
    T::EngineJsonFields(value, NoVisit{});
};

template <class T, class Visitor>
void VisitFields(T& value, Visitor&& visit) {
    if constexpr (MemberFields<std::remove_const_t<T>>) {
        std::remove_const_t<T>::EngineJsonFields(value, visit);
    } else {
        EngineJsonFields(value, visit);
    }
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace json_detail

template <class T>
concept JsonRecord = json_detail::FreeFields<T> || json_detail::MemberFields<T>;

// The interval a number must lie in, for the field at `path` as a strict read names it
// ("TileTray.trayCapacity"; "[]" stands for any index, as in "Tile.parts[].size"). A range of
// a Vec2 or Vec3 field holds each of its components.
struct JsonRange {
    std::string_view path;
    double min, max;
};

// A strict read: a number outside its range is clamped into it, a number without a declared
// range is refused like a value of the wrong type (so no authored number goes unchecked), and
// each clamp and each key that no field reads adds one line to `notes`.
struct JsonStrict {
    std::span<const JsonRange> ranges;
    std::vector<std::string>* notes = nullptr;
};

// Text nested deeper than this (arrays and objects) is refused before parsing: every reader of
// a parsed document may then recurse over it without running out of stack.
inline constexpr int kMaxJsonDepth = 128;

namespace json_detail {

// "Tile.parts[2].size" as a range names it: "Tile.parts[].size".
inline std::string RangePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    bool inIndex = false;
    for (char c : path) {
        if (inIndex && c != ']') continue;
        inIndex = c == '[';
        out.push_back(c);
    }
    return out;
}

inline std::string NumberText(double value) {
    return engine::ShortestText(value);
}

class Reader {
  public:
    Reader(std::string* problem, const JsonStrict* strict) : problem_(problem), strict_(strict) {}
    bool ok() const { return ok_; }

    template <class T>
    void Read(const nlohmann::json& node, T& out, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) return Wrong(path, "a boolean", node);
            out = node.get_ref<const nlohmann::json::boolean_t&>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ReadInteger(node, raw)) return Wrong(path, "an integer", node);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadWhole(node, out, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            ReadReal(node, out, path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) return Wrong(path, "a string", node);
            out = node.get_ref<const nlohmann::json::string_t&>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            ReadComponents(node, path, {&out.x, &out.y}, "[x, y]");
        } else if constexpr (std::is_same_v<T, Vec3>) {
            ReadComponents(node, path, {&out.x, &out.y, &out.z}, "[x, y, z]");
        } else if constexpr (std::is_same_v<T, Color>) {
            ReadColor(node, out, path);
        } else if constexpr (IsVector<T>::value) {
            if (!node.is_array()) return Wrong(path, "an array", node);
            T items;
            items.reserve(node.size());
            for (std::size_t i = 0; i < node.size(); ++i) {
                typename T::value_type item{};
                Read(node[i], item, path + "[" + std::to_string(i) + "]");
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else if constexpr (JsonRecord<T>) {
            if (!node.is_object()) return Wrong(path, "an object", node);
            std::vector<std::string_view> names;
            VisitFields(out, [&](const char* name, auto& field) {
                names.emplace_back(name);
                auto found = node.find(name);
                if (found != node.end()) Read(*found, field, Join(path, name));
            });
            if (strict_) NoteUnknownKeys(node, names, path);
        } else {
            static_assert(JsonRecord<T>, "this field type has no JSON form");
        }
    }

  private:
    static std::string Join(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }

    template <class I>
    static bool ReadInteger(const nlohmann::json& node, I& out) {
        if (node.is_number_unsigned()) {
            auto value = node.get_ref<const nlohmann::json::number_unsigned_t&>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(value);
            return true;
        }
        if (!node.is_number_integer()) return false;
        auto value = node.get_ref<const nlohmann::json::number_integer_t&>();
        if constexpr (std::is_signed_v<I>) {
            if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) {
                return false;
            }
        } else {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<I>::max()) {
                return false;
            }
        }
        out = static_cast<I>(value);
        return true;
    }

    static double NumberAsDouble(const nlohmann::json& node) {
        if (node.is_number_float()) return node.get_ref<const nlohmann::json::number_float_t&>();
        if (node.is_number_unsigned()) {
            return static_cast<double>(node.get_ref<const nlohmann::json::number_unsigned_t&>());
        }
        return static_cast<double>(node.get_ref<const nlohmann::json::number_integer_t&>());
    }

    // The declared range of the number at `path`; null (and the read refused) in a strict read
    // that declares none, and null without a strict read.
    const JsonRange* RangeOf(const std::string& path, const nlohmann::json& node) {
        if (!strict_) return nullptr;
        const std::string key = RangePath(path);
        for (const JsonRange& range : strict_->ranges)
            if (range.path == key) return &range;
        Wrong(path, "a number with a declared range", node);
        return nullptr;
    }

    // `value` held to `range`, with a note when it had to move.
    double Clamp(double value, const JsonRange& range, const std::string& path) {
        if (value >= range.min && value <= range.max) return value;
        const double held = value < range.min ? range.min : range.max;
        Note(path + ": " + NumberText(value) + " is outside " + NumberText(range.min) + ".." +
             NumberText(range.max) + "; using " + NumberText(held));
        return held;
    }

    template <class I>
    void ReadWhole(const nlohmann::json& node, I& out, const std::string& path) {
        if (!node.is_number_integer()) return Wrong(path, "an integer in range", node);
        I value{};
        const bool fits = ReadInteger(node, value);
        if (!strict_) {
            if (!fits) return Wrong(path, "an integer in range", node);
            out = value;
            return;
        }
        const JsonRange* range = RangeOf(path, node);
        if (!range) return;
        // A number beyond the field's own type is beyond its range too.
        const double held = Clamp(NumberAsDouble(node), *range, path);
        // The type's bounds as doubles may round outwards (2^63): compare, then convert.
        constexpr double low = static_cast<double>(std::numeric_limits<I>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<I>::max());
        out = held <= low    ? std::numeric_limits<I>::min()
              : held >= high ? std::numeric_limits<I>::max()
                             : static_cast<I>(held);
    }

    // False (and the read refused) when `node` is no number or one out of range.
    template <class F>
    bool ReadReal(const nlohmann::json& node, F& out, const std::string& path) {
        if (!node.is_number()) {
            Wrong(path, "a number", node);
            return false;
        }
        const double value = NumberAsDouble(node);
        if (strict_) {
            const JsonRange* range = RangeOf(path, node);
            if (range) out = static_cast<F>(Clamp(value, *range, path));
            return range != nullptr;
        }
        if (value < -std::numeric_limits<F>::max() || value > std::numeric_limits<F>::max()) {
            Wrong(path, "a number in range", node);
            return false;
        }
        out = static_cast<F>(value);
        return true;
    }

    // All components or none: a vector with one bad component keeps its old value.
    void ReadComponents(const nlohmann::json& node, const std::string& path,
                        std::initializer_list<float*> components, const char* shape) {
        if (!node.is_array() || node.size() != components.size()) return Wrong(path, shape, node);
        float values[3] = {};
        std::size_t i = 0;
        for (float* component : components) {
            values[i] = *component;
            if (!ReadReal(node[i], values[i], path)) return;
            ++i;
        }
        i = 0;
        for (float* component : components) *component = values[i++];
    }

    void ReadColor(const nlohmann::json& node, Color& out, const std::string& path) {
        if (!node.is_array() || (node.size() != 3 && node.size() != 4))
            return Wrong(path, "[r, g, b] or [r, g, b, a]", node);
        for (const auto& item : node)
            if (!item.is_number()) return Wrong(path, "[r, g, b] or [r, g, b, a]", node);
        static constexpr JsonRange kChannel{"", 0, 1};
        Color color;
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        for (std::size_t i = 0; i < node.size(); ++i)
            *channels[i] = static_cast<float>(Clamp(NumberAsDouble(node[i]), kChannel, path));
        out = color;
    }

    void NoteUnknownKeys(const nlohmann::json& node, const std::vector<std::string_view>& names,
                         const std::string& path) {
        for (const auto& [key, value] : node.items())
            if (std::find(names.begin(), names.end(), key) == names.end())
                Note("unknown key '" + Join(path, key) + "' ignored");
    }

    void Note(std::string line) {
        // Outside a strict read a clamp (a colour channel) is silent.
        if (strict_ && strict_->notes) strict_->notes->push_back(std::move(line));
    }

    void Wrong(const std::string& path, const char* expected, const nlohmann::json& node) {
        if (ok_ && problem_) {
            *problem_ = (path.empty() ? std::string("value") : path) + ": expected " + expected +
                        ", got " + node.type_name();
        }
        ok_ = false;
    }

    std::string* problem_;
    const JsonStrict* strict_;
    bool ok_ = true;
};

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
inline double FloatAsDouble(float value) {
    return engine::ParseDouble(engine::ShortestText(value)).value_or(static_cast<double>(value));
}

// Whether arrays and objects in `text` nest deeper than `limit` (text inside strings aside).
inline bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace json_detail

// Fills `value` from `node`; false if anything had the wrong type (details in `problem`).
// With `strict`, numbers are held to their declared ranges and unknown keys noted.
template <class T>
bool FromJson(const nlohmann::json& node, T& value, std::string* problem = nullptr,
              const JsonStrict* strict = nullptr) {
    json_detail::Reader reader(problem, strict);
    reader.Read(node, value, "");
    return reader.ok();
}

// The one way authored text becomes a document: nullopt for text that is not JSON, that holds
// a number beyond double range, or that nests deeper than kMaxJsonDepth (the reason in
// `problem`).
inline std::optional<nlohmann::json> ParseJson(std::string_view text,
                                               std::string* problem = nullptr) {
    if (json_detail::NestsDeeperThan(text, kMaxJsonDepth)) {
        if (problem) *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& error) {
        // The library's parse, number range and encoding errors, and running out of memory.
        if (problem) *problem = error.what();
        return std::nullopt;
    }
}

template <class T>
bool FromJsonText(std::string_view text, T& value, std::string* problem = nullptr,
                  const JsonStrict* strict = nullptr) {
    std::optional<nlohmann::json> node = ParseJson(text, problem);
    return node && FromJson(*node, value, problem, strict);
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return json_detail::FloatAsDouble(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return nlohmann::ordered_json::array({ToJsonValue(value.x), ToJsonValue(value.y)});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return nlohmann::ordered_json::array(
            {ToJsonValue(value.x), ToJsonValue(value.y), ToJsonValue(value.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return nlohmann::ordered_json::array({ToJsonValue(value.r), ToJsonValue(value.g),
                                              ToJsonValue(value.b), ToJsonValue(value.a)});
    } else if constexpr (json_detail::IsVector<T>::value) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const auto& item : value) items.push_back(ToJsonValue(item));
        return items;
    } else {
        static_assert(JsonRecord<T>, "this field type has no JSON form");
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        json_detail::VisitFields(
            value, [&](const char* name, const auto& field) { object[name] = ToJsonValue(field); });
        return object;
    }
}

// Compact (no whitespace) or indented by four spaces; invalid UTF-8 in texts becomes U+FFFD.
inline std::string DumpJson(const nlohmann::ordered_json& node, bool pretty = false) {
    return node.dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class T>
std::string ToJson(const T& value, bool pretty = false) {
    return DumpJson(ToJsonValue(value), pretty);
}

}  // namespace engine
