#pragma once
// The unqualified name of a type as written in the source ("GameManager" for
// tessera::GameManager), read from the compiler at compile time, for naming the nodes that hold
// one component each: logs and the driver's state show the name a reader searches for.
#include <string_view>

namespace engine {

namespace type_name_detail {

template <class T>
constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;  // "... Signature() [with T = tessera::GameManager; ...]" or
                                 // "... Signature() [T = tessera::GameManager]"
}

constexpr std::string_view Unqualified(std::string_view signature) {
    const size_t marker = signature.find("T = ");
    if (marker == std::string_view::npos) return signature;
    std::string_view name = signature.substr(marker + 4);
    name = name.substr(0, name.find_first_of(";]"));
    // The last scope outside any template arguments: "a::B<c::D>" is "B<c::D>".
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace type_name_detail

template <class T>
constexpr std::string_view TypeName() {
    return type_name_detail::Unqualified(type_name_detail::Signature<T>());
}

}  // namespace engine
