#pragma once
// Thin, exception-free wrappers over libcrypto for the protected preference values: PBKDF2 with
// HMAC-SHA1, AES-256-CBC with zero padding, and standard Base64. Every call builds and frees its
// own OpenSSL objects, so the functions are safe to call from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Cipher {
  public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes ToBytes(std::string_view text);
    static std::string ToText(std::span<const std::uint8_t> bytes);

    // RFC 2898 key derivation; nullopt only when libcrypto fails (or length/iterations < 1).
    static std::optional<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                               std::span<const std::uint8_t> salt, int iterations,
                                               int length);

    // Zero padding: `data` is padded with zero bytes to a whole number of 16-byte blocks (none
    // when it already is one). nullopt for a key that is not 32 bytes or an IV that is not 16.
    static std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv,
                                                 std::span<const std::uint8_t> data);
    // Keeps every decrypted byte (padding is the caller's business). nullopt for wrong key or
    // IV sizes and for `data` that is not a whole number of blocks.
    static std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv,
                                                 std::span<const std::uint8_t> data);

    static constexpr std::size_t kBlockSize = 16;

    // RFC 4648 alphabet with '+' and '/', '=' padding, no line breaks.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    // nullopt for anything but canonical, padded Base64: whitespace, a misplaced '=' and bits
    // set past the last byte are all refused, so each byte sequence has exactly one text.
    static std::optional<Bytes> Base64Decode(std::string_view text);
};

}  // namespace engine
