/*
 * Turns byte spans into derived keys, AES-256-CBC output and Base64 text by calling libcrypto,
 * reporting failures as nullopt. Both cipher directions meet in one helper that checks sizes and
 * runs the context through init, update and final; encryption only adds zero padding first. Base64
 * decoding validates the whole text before libcrypto sees it, so the library's looser parsing
 * never decides what is accepted. No state is kept between calls.
 */
#include "engine/data/Cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr free the context on every early return.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* Data(std::span<const std::uint8_t> bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

std::optional<Cipher::Bytes> Aes256Cbc(std::span<const std::uint8_t> key,
                                       std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> data, bool encrypt) {
    // With padding off, EVP silently drops a trailing partial block; refuse it instead.
    if (key.size() != 32 || iv.size() != Cipher::kBlockSize ||
        data.size() % Cipher::kBlockSize != 0 || data.size() > INT32_MAX) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    // EVP reads the key and IV through bare pointers with no lengths, so the size checks above
    // must come first.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Data(key), Data(iv),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        return std::nullopt;
    }
    // EVP may ask for up to a block more room than the input; the surplus is cut off at the end.
    Cipher::Bytes out(data.size() + Cipher::kBlockSize);
    int written = 0;
    // Empty input skips the update and yields an empty result, not a failure.
    if (!data.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, Data(data),
                                          static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

// The 6-bit value of a Base64 character, or -1 for any other character.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Cipher::Bytes Cipher::ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Copies by length, so zero bytes, including any left from padding, stay in the string.
std::string Cipher::ToText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::optional<Cipher::Bytes> Cipher::Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                    std::span<const std::uint8_t> salt,
                                                    int iterations, int length) {
    // The sizes are cast to int for OpenSSL below, so larger ones must be refused here.
    if (iterations < 1 || length < 1 || password.size() > INT32_MAX || salt.size() > INT32_MAX) {
        return std::nullopt;
    }
    Bytes out(static_cast<std::size_t>(length));
    // OpenSSL wants a non-null pointer even for an empty password.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), Data(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), length,
                          out.data()) != 1) {
        return std::nullopt;
    }
    return out;
}

std::optional<Cipher::Bytes> Cipher::Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> data) {
    Bytes padded(data.begin(), data.end());
    // Rounds up to whole blocks: 17 bytes become 32, while 16 stay 16 and 0 stay 0. The original
    // length is not recorded, so a caller that needs it must keep it.
    padded.resize((data.size() + kBlockSize - 1) / kBlockSize * kBlockSize, 0);
    return Aes256Cbc(key, iv, padded, true);
}

std::optional<Cipher::Bytes> Cipher::Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> data) {
    return Aes256Cbc(key, iv, data, false);
}

std::string Cipher::Base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 5 bytes need 9, trimmed to 8 below.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int written = 0;
    // EVP_EncodeBlock takes an int length; encode in chunks that are whole 3-byte groups.
    constexpr std::size_t kChunk = 3 * (1 << 20);
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        std::size_t n = std::min(kChunk, data.size() - at);
        // Each chunk starts on the previous chunk's NUL and overwrites it; only the last chunk can
        // be a partial group, so '=' appears only at the end.
        written += EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written,
                                   Data(data.subspan(at)), static_cast<int>(n));
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<Cipher::Bytes> Cipher::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding whitespace and accepts '=' in odd places: check first.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Reading the second-last character is in bounds because a non-empty text has at least
        // four.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Any '=' before the counted padding fails here: "A===" counts two and is refused at its
    // second character.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (SextetOf(text[i]) < 0) return std::nullopt;
    }
    if (text.empty()) return Bytes{};
    // The bits of the last character that fall past the final byte must be zero ("QQ==", not
    // "QR=="): one text per byte sequence, as the encoder writes it.
    if (padding > 0) {
        // One '=' leaves 2 spare bits in the last character, two leave 4. 'Q' is 16, whose low
        // four bits are clear; 'R' is 17 and is refused.
        const int unusedBits = padding == 1 ? 0x3 : 0xF;
        if ((SextetOf(text[text.size() - padding - 1]) & unusedBits) != 0) return std::nullopt;
    }
    // Sized as if there were no padding, since the decoder writes three bytes per group: "QQ=="
    // fills 3, then shrinks to 1.
    Bytes out(text.size() / 4 * 3);
    std::size_t written = 0;
    // A multiple of four, so no group is split between chunks.
    constexpr std::size_t kChunk = 4 * (1 << 20);
    for (std::size_t at = 0; at < text.size(); at += kChunk) {
        std::size_t n = std::min(kChunk, text.size() - at);
        int got = EVP_DecodeBlock(out.data() + written,
                                  reinterpret_cast<const unsigned char*>(text.data() + at),
                                  static_cast<int>(n));
        if (got < 0) return std::nullopt;
        written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts each '=' as a decoded zero byte.
    out.resize(written - padding);
    return out;
}

}  // namespace engine
