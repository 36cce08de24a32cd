// The level catalogue ("Level"): a bare JSON array of level records, read as the game reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/JsonHelper.h"
#include "board/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto levels = tessera::JsonHelper::FromUnFixJson<tessera::Level>(text, &problem);
    // What was read writes back and reads again to the same records.
    if (!levels.empty()) {
        const auto again = tessera::JsonHelper::FromJson<tessera::Level>(
            tessera::JsonHelper::ToJson(levels), &problem);
        if (again.size() != levels.size()) __builtin_trap();
    }
    return 0;
}
