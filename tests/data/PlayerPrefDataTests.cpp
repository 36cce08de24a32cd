/*
 * Tests single-value records that read and write one preference key each, in plain form or, for
 * integers, optionally encrypted. Setting and getting both take the store and the log as
 * arguments, and with a key set the value is read from the store each time. A protected integer is
 * encrypted under its key, so a text that was edited or moved from another key reads as 0 and logs
 * a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "data/DataExtentions.h"
#include "data/PlayerPrefData.h"

using namespace tessera;

namespace {

struct PlayerPrefDataTest : ::testing::Test {
    tessera::testing::HeadlessEngine engine;
    // References into the engine, which is declared first because members are initialised in order
    // of declaration.
    engine::PrefStore& prefs = engine->prefs;
    engine::Log& log = engine.log;
};

}  // namespace

TEST_F(PlayerPrefDataTest, EachVariantStoresItsOwnTypeAndReadsBack) {
    PlayerPrefIntData plain;
    plain.key = "plain";
    plain.SetValue(-12, prefs, log);
    EXPECT_EQ(prefs.GetInt("plain"), -12);

    PlayerPrefFloatData volume;
    volume.key = "volume";
    volume.SetValue(0.25f, prefs, log);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);

    PlayerPrefBoolData flag;
    flag.key = "flag";
    flag.SetValue(true, prefs, log);
    EXPECT_EQ(prefs.GetInt("flag"), 1);
    // A boolean is true for stored numbers above zero, not for all nonzero ones: 7 reads as true
    // and -1 as false.
    prefs.SetInt("flag", 7);
    EXPECT_TRUE(flag.GetValue(prefs, log));
    prefs.SetInt("flag", -1);
    EXPECT_FALSE(flag.GetValue(prefs, log));

    PlayerPrefSingData text;
    text.key = "text";
    text.SetValue("skin-3", prefs, log);
    EXPECT_EQ(prefs.GetString("text"), "skin-3");

    // Every read goes to the store: a change made behind the record is seen.
    prefs.SetInt("plain", 40);
    EXPECT_EQ(plain.GetValue(prefs, log), 40);
    text.DeleteKey(prefs);
    EXPECT_FALSE(prefs.HasKey("text"));
    EXPECT_EQ(text.GetValue(prefs, log), "");
}

TEST_F(PlayerPrefDataTest, ProtectedIntegerIsStoredAsCipherTextOfItsDecimalForm) {
    PlayerPrefIntData day;
    day.key = "daily-last";
    day.confidentiality = true;
    // A missing key reads as 0, before anything was ever set.
    EXPECT_EQ(day.GetValue(prefs, log), 0);

    day.SetValue(-7, prefs, log);
    EXPECT_EQ(prefs.GetString("daily-last"),
              DataExtentions::EncryptedData("daily-last", DataExtentions::kIntegerId, "-7", log));
    EXPECT_EQ(day.GetValue(prefs, log), -7);

    PlayerPrefIntData other;
    other.key = "daily-last";
    other.confidentiality = true;
    // A second record with the same key reads the value, so nothing needed for decryption lives in
    // the first record.
    EXPECT_EQ(other.GetValue(prefs, log), -7);
}

TEST_F(PlayerPrefDataTest, ProtectedIntegerReadsZeroForAnythingButAWholeNumber) {
    PlayerPrefIntData day;
    day.key = "daily-index";
    day.confidentiality = true;
    // Encrypts correctly whatever text it is given, so these cases reach the number parser instead
    // of failing at decryption.
    auto protect = [&](const char* text) {
        return DataExtentions::EncryptedData("daily-index", DataExtentions::kIntegerId, text, log);
    };
    struct Case {
        std::string stored;
        int expected;
    };
    // Blanks around the number and a leading plus are accepted. Trailing letters, a number too
    // large for an int and an empty text give 0, as does "####", which is no cipher text at all.
    const Case cases[] = {
        {"", 0},
        {protect(" 15 "), 15},
        {protect("+3"), 3},
        {protect("12abc"), 0},
        {protect("99999999999"), 0},
        {protect(""), 0},
        {"####", 0},
    };
    for (const Case& c : cases) {
        prefs.SetString("daily-index", c.stored);
        EXPECT_EQ(day.GetValue(prefs, log), c.expected) << c.stored;
    }
    // A plain integer under the key is not the protected form.
    prefs.SetInt("daily-index", 5);
    EXPECT_EQ(day.GetValue(prefs, log), 0);
}

// The two protected integers of the daily calendar, swapped or edited in the save file.
TEST_F(PlayerPrefDataTest, ProtectedIntegerEditedOrSwappedReadsZeroWithOneWarningNamingItsKey) {
    PlayerPrefIntData last, index;
    last.key = "daily-last";
    index.key = "daily-index";
    last.confidentiality = index.confidentiality = true;
    last.SetValue(2026123, prefs, log);
    index.SetValue(4, prefs, log);
    // Kept before the loop overwrites the key, since two of the damaged texts are made from it.
    const std::string lastText = prefs.GetString("daily-last");
    std::string edited = lastText;
    // Swaps the first character for another valid Base64 letter, so the text still decodes and
    // only its content is wrong.
    edited[0] = edited[0] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string stored;
    };
    // The swapped text is intact but was encrypted for the other key. The cut one has 22
    // characters plus "==", which is 24 Base64 characters or 16 bytes.
    const Case cases[] = {
        {"swapped", prefs.GetString("daily-index")},
        {"edited", edited},
        {"cut to one block", lastText.substr(0, 22) + "=="},
    };
    // Drops earlier lines, so each round counts only the warning of its own read.
    log.TakeRecent();
    for (const Case& c : cases) {
        prefs.SetString("daily-last", c.stored);
        EXPECT_EQ(last.GetValue(prefs, log), 0) << c.what;
        const auto lines = log.TakeRecent();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("\"daily-last\""), std::string::npos) << lines[0];
    }
    EXPECT_EQ(index.GetValue(prefs, log), 4);
    // An intact value is read without logging.
    EXPECT_TRUE(log.TakeRecent().empty());
}

TEST_F(PlayerPrefDataTest, EmptyKeyNeverTouchesTheStore) {
    PlayerPrefIntData number;
    number.confidentiality = true;
    number.SetValue(9, prefs, log);
    // The store stays empty, so the 9 comes from the record itself. The string variant below
    // differs and gives back an empty text.
    EXPECT_EQ(number.GetValue(prefs, log), 9);

    PlayerPrefSingData text;
    text.SetValue("kept?", prefs, log);
    EXPECT_EQ(text.GetValue(prefs, log), "");

    number.DeleteKey(prefs);
    EXPECT_TRUE(prefs.All().empty());
}
