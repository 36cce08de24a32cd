// The driver's command parser: any line, then its answer, which must be one line of valid JSON
// whatever bytes the line held.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/DriverCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto parsed = tessera::ParseDriverCommand(line);
    nlohmann::ordered_json answer;
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        answer = tessera::DriverFail(*error);
    } else {
        // An answer that echoes what the command carried, as `press`, `clock` and `prefs` do.
        const auto& command = std::get<tessera::DriverCommand>(parsed);
        answer = tessera::DriverOk();
        answer["text"] = command.text;
        answer["value"] = command.value;
        answer["frames"] = command.frames;
        answer["seconds"] = command.seconds;
    }
    const std::string out = tessera::DriverAnswerLine(answer);
    if (out.find('\n') != std::string::npos) __builtin_trap();
    if (nlohmann::json::parse(out, nullptr, false).is_discarded()) __builtin_trap();
    return 0;
}
