/*
 * Checks key derivation, AES-256 in CBC mode and Base64 against published vectors, then probes the
 * edges those vectors leave open. Inputs are written as hex or plain text and turned into bytes by
 * two small helpers. Results are optional: a test first asks whether there is one and then
 * compares the bytes, while bad sizes, counts or text must give an empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Cipher.h"

namespace engine {
namespace {

// Reads two digits per byte, so "0c60" becomes 0x0c, 0x60. An odd last digit is dropped, and
// std::stoi throws when a pair does not begin with a hex digit. Writing the bound as i + 1 keeps
// an empty string from wrapping the unsigned size.
Cipher::Bytes Hex(std::string_view hex) {
    Cipher::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Cipher::Bytes Text(std::string_view text) {
    return Cipher::ToBytes(text);
}

TEST(Cipher, Pbkdf2HmacSha1MatchesRfc6070Vectors) {
    using namespace std::string_literals;
    struct Case {
        std::string password, salt;
        int iterations, length;
        const char* expected;
    };
    // SHA-1 yields 20 bytes at a time, so a length of 25 needs a second block cut short and 16
    // cuts the first. The s suffix keeps the text behind an embedded zero byte; a plain literal
    // would end there on conversion to std::string.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        auto key = Cipher::Pbkdf2HmacSha1(Text(c.password), Text(c.salt), c.iterations, c.length);
        ASSERT_TRUE(key) << c.password;
        EXPECT_EQ(*key, Hex(c.expected)) << c.password << " x" << c.iterations;
    }
    // Zero iterations leave nothing to derive a key from, and the result is empty.
    EXPECT_FALSE(Cipher::Pbkdf2HmacSha1(Text("p"), Text("salt"), 0, 32));
}

const char* kNistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
const char* kNistIv = "000102030405060708090a0b0c0d0e0f";
// Four whole blocks of 16 bytes: no padding is involved, and the later blocks depend on the
// chaining.
const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* kNistCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(Cipher, Aes256CbcMatchesNistVectorBothWays) {
    auto encrypted = Cipher::Aes256CbcEncrypt(Hex(kNistKey), Hex(kNistIv), Hex(kNistPlain));
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(*encrypted, Hex(kNistCipher));
    auto decrypted = Cipher::Aes256CbcDecrypt(Hex(kNistKey), Hex(kNistIv), Hex(kNistCipher));
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, Hex(kNistPlain));
}

TEST(Cipher, ZeroPaddingFillsOnlyThePartialLastBlock) {
    const Cipher::Bytes key = Hex(kNistKey), iv = Hex(kNistIv);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                             std::size_t{17}, std::size_t{32}, std::size_t{33}}) {
        Cipher::Bytes plain(size, 'x');
        auto encrypted = Cipher::Aes256CbcEncrypt(key, iv, plain);
        ASSERT_TRUE(encrypted);
        // Rounds up to whole blocks: 0 gives 0, 1 and 16 give 1, 17 gives 2. A full last block
        // gets no extra one.
        std::size_t blocks = (size + 15) / 16;
        EXPECT_EQ(encrypted->size(), blocks * 16) << size;
        auto decrypted = Cipher::Aes256CbcDecrypt(key, iv, *encrypted);
        ASSERT_TRUE(decrypted);
        Cipher::Bytes expected = plain;
        // Decryption hands the fill back with the text. Zeros that belonged to the text cannot be
        // told from padding, so a caller who needs the exact length must keep it elsewhere.
        expected.resize(blocks * 16, 0);
        EXPECT_EQ(*decrypted, expected) << size;
    }
    // The first block of a padded one-byte text is AES of "x" and fifteen zeros, chained on
    // the IV: the same as encrypting that block written out by hand.
    Cipher::Bytes manual(16, 0);
    manual[0] = 'x';
    EXPECT_EQ(Cipher::Aes256CbcEncrypt(key, iv, Text("x")),
              Cipher::Aes256CbcEncrypt(key, iv, manual));
}

TEST(Cipher, RejectsPartialBlocksAndWrongKeyOrIvSizes) {
    const Cipher::Bytes key = Hex(kNistKey), iv = Hex(kNistIv);
    Cipher::Bytes cipher = Hex(kNistCipher);
    // The 64-byte cipher text is cut to 63 and then to 17 bytes, neither a multiple of 16.
    EXPECT_FALSE(
        Cipher::Aes256CbcDecrypt(key, iv, Cipher::Bytes(cipher.begin(), cipher.end() - 1)));
    EXPECT_FALSE(
        Cipher::Aes256CbcDecrypt(key, iv, Cipher::Bytes(cipher.begin(), cipher.begin() + 17)));
    // A 16-byte key would suit AES-128, but this function takes 32 bytes.
    EXPECT_FALSE(Cipher::Aes256CbcDecrypt(Cipher::Bytes(16, 1), iv, cipher));
    EXPECT_FALSE(Cipher::Aes256CbcEncrypt(key, Cipher::Bytes(8, 1), Text("abc")));
}

TEST(Cipher, Base64MatchesRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Cipher::Base64Encode(Text(plain)), encoded);
        EXPECT_EQ(Cipher::Base64Decode(encoded), Text(plain)) << encoded;
    }
}

TEST(Cipher, Base64KeepsTrailingZeroBytesAndUsesPlusAndSlash) {
    // The first three bytes split into the six-bit groups 62, 63, 62, 63, which are the two
    // symbols outside letters and digits. The two zeros become "AAA=" and must survive decoding as
    // data.
    const Cipher::Bytes bytes = {0xfb, 0xff, 0xbf, 0x00, 0x00};
    std::string encoded = Cipher::Base64Encode(bytes);
    EXPECT_EQ(encoded, "+/+/AAA=");
    EXPECT_EQ(Cipher::Base64Decode(encoded), bytes);
    EXPECT_EQ(Cipher::Base64Decode("AA=="), Cipher::Bytes{0});
}

TEST(Cipher, Base64DecodeRejectsInvalidText) {
    // Covers missing, surplus and misplaced padding, white space, and the "-" and "_" of the URL
    // alphabet. In "Zh==" the h is 33, binary 100001, and its last four bits belong to no byte.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", " Zm9v", "Zm=v",
                            "Zm9v====", "Zm9v*A==", "Zm9-", "Zm9_", "=Zm9",
                            // Bits set past the last byte: "Zh==" and "Zm9=" would decode as
                            // "f" and "fo", whose only texts are "Zg==" and "Zm8=".
                            "Zh==", "Zv==", "Zm9=", "Zm9vYr=="}) {
        EXPECT_FALSE(Cipher::Base64Decode(bad)) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace engine
