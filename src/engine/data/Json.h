#pragma once
// Plain records to and from JSON by field name. A record lists its fields once, in declaration
// order, with TESSERA_JSON_RECORD(Type, fields...) at namespace scope (next to the type) or
// TESSERA_JSON_MEMBERS(fields...) inside the class body (for class templates).
//
// Reading ignores keys without a field and leaves a field whose key is missing at the value it
// already holds, so a default-constructed record keeps its constructor's values. A value of the
// wrong type also keeps the field as it was; the read then returns false and names the first
// such field. Writing puts the fields in declaration order. Nothing here throws.
//
// Field types: bool, integers (range-checked), enums (as their integer), float, double,
// std::string, std::vector of any of these, and other records.
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define TESSERA_JSON_VISIT_FIELD_(field) visit(#field, self.field);

#define TESSERA_JSON_RECORD(Type, ...)                                                    \
    template <class Self, class Visitor>                                                  \
    requires std::is_same_v<std::remove_const_t<Self>, Type>                              \
    inline void TesseraJsonFields(Self& self, Visitor&& visit) {                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSERA_JSON_VISIT_FIELD_, __VA_ARGS__)) \
    }

#define TESSERA_JSON_MEMBERS(...)                                                         \
    template <class Self, class Visitor>                                                  \
    static void TesseraJsonFields(Self& self, Visitor&& visit) {                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSERA_JSON_VISIT_FIELD_, __VA_ARGS__)) \
    }

namespace engine {

namespace json_detail {

struct NoVisit {
    template <class T>
    void operator()(const char*, T&) const {}
};

template <class T>
concept FreeFields = requires(T& value) {
    TesseraJsonFields(value, NoVisit{});
};
template <class T>
concept MemberFields = requires(T& value) {
    T::TesseraJsonFields(value, NoVisit{});
};

template <class T, class Visitor>
void VisitFields(T& value, Visitor&& visit) {
    if constexpr (MemberFields<std::remove_const_t<T>>) {
        std::remove_const_t<T>::TesseraJsonFields(value, visit);
    } else {
        TesseraJsonFields(value, visit);
    }
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace json_detail

template <class T>
concept JsonRecord = json_detail::FreeFields<T> || json_detail::MemberFields<T>;

namespace json_detail {

class Reader {
  public:
    explicit Reader(std::string* problem) : problem_(problem) {}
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
            if (!ReadInteger(node, out)) return Wrong(path, "an integer in range", node);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) return Wrong(path, "a number", node);
            out = static_cast<T>(NumberAsDouble(node));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) return Wrong(path, "a string", node);
            out = node.get_ref<const nlohmann::json::string_t&>();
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
            VisitFields(out, [&](const char* name, auto& field) {
                auto found = node.find(name);
                if (found != node.end())
                    Read(*found, field, path.empty() ? name : path + "." + name);
            });
        } else {
            static_assert(JsonRecord<T>, "this field type has no JSON form");
        }
    }

  private:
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

    void Wrong(const std::string& path, const char* expected, const nlohmann::json& node) {
        if (ok_ && problem_) {
            *problem_ = (path.empty() ? std::string("value") : path) + ": expected " + expected +
                        ", got " + node.type_name();
        }
        ok_ = false;
    }

    std::string* problem_;
    bool ok_ = true;
};

// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
inline double FloatAsDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

}  // namespace json_detail

// Fills `value` from `node`; false if anything had the wrong type (details in `problem`).
template <class T>
bool FromJson(const nlohmann::json& node, T& value, std::string* problem = nullptr) {
    json_detail::Reader reader(problem);
    reader.Read(node, value, "");
    return reader.ok();
}

// nullopt for text that is not JSON (the parser's message in `problem`).
inline std::optional<nlohmann::json> ParseJson(std::string_view text,
                                               std::string* problem = nullptr) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        if (problem) *problem = error.what();
        return std::nullopt;
    }
}

template <class T>
bool FromJsonText(std::string_view text, T& value, std::string* problem = nullptr) {
    std::optional<nlohmann::json> node = ParseJson(text, problem);
    return node && FromJson(*node, value, problem);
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
