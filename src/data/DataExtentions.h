#pragma once
// The cipher of protected preference values: AES-256-CBC keyed by PBKDF2-HMAC-SHA1 over the
// value's own preference key, with salt and IV taken from key + id + `tmp`, zero padding and
// Base64. The same value under the same key and id always gives the same text, so stored texts
// can be compared and read back across runs as long as `tmp` and `kIntegerId` never change.
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace tessera {

class DataExtentions {
  public:
    DataExtentions() = delete;

    // The filler appended behind key and id so the salt (8 characters) and the IV (16) always
    // have enough characters. A setting of the build: changing it makes every stored protected
    // value unreadable.
    static constexpr std::string_view tmp = "#################";
    static_assert(tmp.size() == 17);

    // The one-character identifier every protected integer is stored under (PlayerPrefIntData).
    // A setting of the build, fixed for the same reason as `tmp`.
    static constexpr std::string_view kIntegerId = "T";
    static_assert(kIntegerId.size() == 1);

    // The Base64 protected form of `value`. Empty (and logged) only if libcrypto fails.
    static std::string EncryptedData(std::string_view key, std::string_view id,
                                     std::string_view value, engine::Log& log);
    // The value protected under `key` and `id`; empty for an empty text. A text that is not
    // Base64, not whole blocks, or does not decrypt to a value followed by key + id (edited by
    // hand, or protected under another key or id) reads as not stored: empty, with one warning
    // in `log` naming the key.
    static std::string DecryptData(std::string_view key, std::string_view id,
                                   std::string_view encryptedText, engine::Log& log);
};

}  // namespace tessera
