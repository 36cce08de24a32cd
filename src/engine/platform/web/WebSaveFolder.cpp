/*
 * Hashes the size and modification time of the preference database and its log, and asks the page
 * to save when the hash differs from the last check's. The first check only records the starting
 * state and asks for nothing.
 */
#include "engine/platform/web/WebSaveFolder.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {

// clang-format off
EM_JS(void, AskPageToSave, (), {
    if (Module.tesseraSave) Module.tesseraSave();
});
// clang-format on

}  // namespace

std::uint64_t WebSaveFolder::Signature() const {
    // The store's database and its write-ahead log hold every committed write.
    std::uint64_t signature = 1469598103934665603ull;
    for (const char* suffix : {"", "-wal"}) {
        std::error_code ec;
        const auto file = folder_ / (std::string("prefs.sqlite") + suffix);
        // A file that cannot be read, such as a log that does not exist, counts as size 0 and time
        // 0 instead of throwing, so its appearing later changes the signature.
        const auto size = std::filesystem::file_size(file, ec);
        const auto time =
            ec ? 0 : std::filesystem::last_write_time(file, ec).time_since_epoch().count();
        for (const std::uint64_t part :
             {static_cast<std::uint64_t>(ec ? 0 : size), static_cast<std::uint64_t>(time)}) {
            signature = (signature ^ part) * 1099511628211ull;
        }
    }
    return signature;
}

void WebSaveFolder::Check() {
    const std::uint64_t now = Signature();
    if (!first_ && now == signature_) return;
    const bool changed = !first_;
    first_ = false;
    signature_ = now;
    if (changed) AskPageToSave();
}

}  // namespace engine
