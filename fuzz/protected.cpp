// The protected-value decrypt with its Base64 decoder. The input is key, identifier and stored
// text, split at the first two newlines. Decoded Base64 must encode back to the same text, and a
// value protected under printable key and identifier must read back exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "data/DataExtentions.h"
#include "engine/data/Cipher.h"

namespace {

bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log& log = tessera::fuzz::FuzzFolder::Get().log;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto next = [&rest] {
        const size_t end = rest.find('\n');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return part;
    };
    const std::string_view key = next();
    const std::string_view id = next();
    const std::string_view stored = rest;

    (void)tessera::DataExtentions::DecryptData(key, id, stored, log);
    // One text per byte sequence: what decodes encodes back to the same text.
    if (const auto bytes = engine::Cipher::Base64Decode(stored))
        if (engine::Cipher::Base64Encode(*bytes) != stored) __builtin_trap();

    if (Printable(key) && Printable(id) && Printable(stored)) {
        const std::string sealed = tessera::DataExtentions::EncryptedData(key, id, stored, log);
        if (tessera::DataExtentions::DecryptData(key, id, sealed, log) != stored) __builtin_trap();
    }
    (void)log.TakeRecent();
    return 0;
}
