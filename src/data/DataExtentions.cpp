/*
 * Turns a preference value into protected text and back. Both directions get cipher key and IV
 * from Derive, so neither has to be stored with the text. EncryptedData puts the preference key
 * and id behind the value, and DecryptData accepts a text only if it finds that tail, which it
 * then cuts off. Failures come back as an empty string, the same result as for a protected empty
 * value, so only the log tells them apart.
 */
#include "data/DataExtentions.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/Cipher.h"

namespace tessera {

namespace {

using engine::Cipher;

constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;
constexpr std::size_t kSaltChars = 8;
constexpr std::size_t kIvChars = 16;

// In UTF-8 each byte after a character's first has the form 10xxxxxx, so "é" (C3 A9) counts once
// and gives a single '?'.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` characters of `text` as 7-bit ASCII bytes, '?' standing for any other
// character, so keys in any script still give a salt and IV of the right length.
Cipher::Bytes AsciiPrefix(std::string_view text, std::size_t count) {
    Cipher::Bytes bytes;
    for (std::size_t i = 0; i < text.size() && bytes.size() < count; ++i) {
        if (IsContinuationByte(text[i])) continue;
        const auto c = static_cast<unsigned char>(text[i]);
        bytes.push_back(c < 0x80 ? c : static_cast<std::uint8_t>('?'));
    }
    return bytes;
}

struct Derived {
    Cipher::Bytes key;
    Cipher::Bytes iv;
};

// Null when PBKDF2 fails. Salt and IV are prefixes of one string: key "coins" and id "T" give
// "coinsT" plus 17 filler characters, and even an empty key and id leave enough for the 16 of the
// IV.
std::optional<Derived> Derive(std::string_view key, std::string_view id) {
    std::string s;
    s.append(key).append(id).append(DataExtentions::tmp);
    const Cipher::Bytes salt = AsciiPrefix(s, kSaltChars);
    const Cipher::Bytes password = Cipher::ToBytes(key);
    auto derived = Cipher::Pbkdf2HmacSha1(password, salt, kIterations, kKeyBytes);
    if (!derived) return std::nullopt;
    return Derived{std::move(*derived), AsciiPrefix(s, kIvChars)};
}

}  // namespace

std::string DataExtentions::EncryptedData(std::string_view key, std::string_view id,
                                          std::string_view value, engine::Log& log) {
    std::string plain;
    // The order matters, as DecryptData looks for key + id at the end: "12" under "coins" and "T"
    // becomes "12coinsT".
    plain.append(value).append(key).append(id);
    const auto derived = Derive(key, id);
    const auto cipherText =
        derived ? Cipher::Aes256CbcEncrypt(derived->key, derived->iv, Cipher::ToBytes(plain))
                : std::nullopt;
    if (!cipherText) {
        log.Error("Protect failed for key " + std::string(key));
        return {};
    }
    return Cipher::Base64Encode(*cipherText);
}

std::string DataExtentions::DecryptData(std::string_view key, std::string_view id,
                                        std::string_view encryptedText, engine::Log& log) {
    // An empty text means nothing is stored, so it returns without a warning.
    if (encryptedText.empty()) return {};
    const std::string where =
        "Protected value of \"" + std::string(key) + "\" (id \"" + std::string(id) + "\")";
    const auto bytes = Cipher::Base64Decode(encryptedText);
    if (!bytes) {
        log.Warning(where + " is not Base64; read as not stored");
        return {};
    }
    const auto derived = Derive(key, id);
    if (!derived) {
        log.Error(where + ": key derivation failed; read as not stored");
        return {};
    }
    const auto plain = Cipher::Aes256CbcDecrypt(derived->key, derived->iv, *bytes);
    if (!plain) {
        log.Warning(where + " is not whole cipher blocks; read as not stored");
        return {};
    }
    // Zeros that filled up the last 16-byte block must go before the tail is compared: "12coinsT"
    // is 8 bytes and comes back with 8 zeros behind it.
    std::string text = Cipher::ToText(*plain);
    while (!text.empty() && text.back() == '\0') text.pop_back();

    // The value was protected with its key and id behind it. A value edited by hand, or moved
    // from another key or id, decrypts to something else there.
    std::string tail;
    tail.append(key).append(id);
    // The size is tested first because the subtraction would wrap around for a text shorter than
    // the tail.
    if (text.size() < tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
        log.Warning(where + " was not protected under this key; read as not stored");
        return {};
    }
    text.resize(text.size() - tail.size());
    return text;
}

}  // namespace tessera
