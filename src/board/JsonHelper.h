#pragma once
// JSON arrays of records through the record serializer, which reads and writes objects only:
// an array travels wrapped as {"Items":[...]}.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace tessera {

class JsonHelper {
  public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        ENGINE_JSON_MEMBERS(Items)
    };

    // `json` is an object with the key "Items"; an unreadable text gives an empty array and, when
    // asked, the reason.
    template <class T>
    static std::vector<T> FromJson(std::string_view json, std::string* problem = nullptr) {
        Wrapper<T> wrapper;
        if (!engine::FromJsonText(json, wrapper, problem)) return {};
        return std::move(wrapper.Items);
    }

    // `json` is a bare array.
    template <class T>
    static std::vector<T> FromUnFixJson(std::string_view json, std::string* problem = nullptr) {
        std::string wrapped = "{\"Items\":";
        wrapped.append(json);
        wrapped.append("}");
        return FromJson<T>(wrapped, problem);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return engine::ToJson(Wrapper<T>{array}, prettyPrint);
    }
};

}  // namespace tessera
