/*
 * Checks how DataExtentions protects stored values: EncryptedData turns a key, an id and a value
 * into base64 text, and DecryptData needs the same key and id to get the value back. Fixed
 * expected texts, block sizes and round trips guard the stored format, since a change to it would
 * make existing saves unreadable. Damaged text must give an empty string and one warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataExtentions.h"
#include "engine/core/Log.h"
#include "engine/data/Cipher.h"

using tessera::DataExtentions;

namespace {

// Keeps warnings off stderr while the log still records them for TakeRecent.
struct Quiet {
    Quiet() { log.SetEchoToStderr(false); }
    engine::Log log;
};

// Gives 0 for text that is not base64, which fails the size checks.
std::size_t CipherBytes(const std::string& base64) {
    auto bytes = engine::Cipher::Base64Decode(base64);
    return bytes ? bytes->size() : 0;
}

}  // namespace

// Known answers computed apart from this code (PBKDF2 of Python's hashlib, AES of the openssl
// command line); they pin the derivation, the padding and the filler and integer id settings.
TEST(DataExtentions, ProtectsToKnownTextsAndBack) {
    Quiet q;
    struct Case {
        const char *key, *id, *value, *expected;
    };
    const Case cases[] = {
        {"daily-last", "T", "42", "oGKor8hme44KqXDomtzUeA=="},
        {"daily-last", "T", "-7", "3/7epnw3BOG4Yjq3qGlcEA=="},
        {"player-coins", "gold", "12345", "xKNt24UdNbwvA6dAXUihHMz6TZ/azARXDprCDKbphao="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtentions::EncryptedData(c.key, c.id, c.value, q.log), c.expected)
            << c.value;
        EXPECT_EQ(DataExtentions::DecryptData(c.key, c.id, c.expected, q.log), c.value);
    }
}

TEST(DataExtentions, SameInputsGiveSameTextAndKeyOrIdChangesIt) {
    Quiet q;
    // The output has no random part, so equal inputs give equal text.
    const std::string a = DataExtentions::EncryptedData("key", "1", "value", q.log);
    EXPECT_EQ(DataExtentions::EncryptedData("key", "1", "value", q.log), a);
    EXPECT_NE(DataExtentions::EncryptedData("key", "2", "value", q.log), a);
    EXPECT_NE(DataExtentions::EncryptedData("kez", "1", "value", q.log), a);
}

TEST(DataExtentions, WholeBlockPlaintextGetsNoExtraBlock) {
    Quiet q;
    // "abcde" + "daily-last" + "T" is exactly 16 bytes.
    EXPECT_EQ(CipherBytes(DataExtentions::EncryptedData("daily-last", "T", "abcde", q.log)), 16u);
    // One more byte makes 6 + 10 + 1 = 17, which needs a second block.
    EXPECT_EQ(CipherBytes(DataExtentions::EncryptedData("daily-last", "T", "abcdef", q.log)), 32u);
    // 21 + 11 = 32 fills two blocks exactly, and again none is added.
    EXPECT_EQ(
        CipherBytes(DataExtentions::EncryptedData("daily-last", "T", std::string(21, 'x'), q.log)),
        32u);
}

TEST(DataExtentions, RoundTripsValuesThatLookLikeTheirKey) {
    Quiet q;
    const std::string key = "stars";
    // The key and id joined to the value must be removed once, from the end only; removing other
    // matches would eat values such as "starsT". Trailing spaces must survive as well.
    for (std::string value : {"", "stars", "starsT", "a stars b", "ünïcødé ✓", "trailing  "}) {
        const std::string text = DataExtentions::EncryptedData(key, "T", value, q.log);
        EXPECT_EQ(DataExtentions::DecryptData(key, "T", text, q.log), value) << value;
    }
    // Keys outside ASCII still derive a salt and IV of full length.
    const std::string text = DataExtentions::EncryptedData("clé-ñ", "é", "9", q.log);
    EXPECT_EQ(DataExtentions::DecryptData("clé-ñ", "é", text, q.log), "9");
}

TEST(DataExtentions, DamagedTextsReadAsNotStoredWithAWarning) {
    Quiet q;
    // Empty text means nothing was stored, which is normal and brings no warning.
    EXPECT_EQ(DataExtentions::DecryptData("k", "T", "", q.log), "");
    EXPECT_TRUE(q.log.TakeRecent().empty());

    const std::string tooShort = engine::Cipher::Base64Encode(engine::Cipher::Bytes(16, 0));
    // These fail at different stages: the first is not base64, the second decodes to 3 bytes and
    // so is no whole block, and the third is one block of 16 bytes, too short for the 22 bytes of
    // key and id.
    for (std::string broken : {"not base64!", "AAAA", tooShort.c_str()}) {
        EXPECT_EQ(DataExtentions::DecryptData("a-long-preference-key", "T", broken, q.log), "")
            << broken;
        EXPECT_EQ(q.log.TakeRecent().size(), 1u) << broken;
    }
}
