/*
 * Moves single values between their records and the preference store. The float, bool and text
 * records pass the held value straight through, while the integer record can also go through
 * decimal text and encryption, depending on `confidentiality`. GetValue and SetValue in the base
 * class reach the store through these Load and Save overrides.
 */
#include "data/PlayerPrefData.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/DataExtentions.h"

namespace tessera {

namespace {

// A fixed set of characters, so unlike std::isspace the result does not depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A whole decimal integer with an optional sign and surrounding white space; 0 otherwise.
int32_t ParseInteger(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and overflow both give 0: "12x" and "2147483648" are rejected whole.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

void PlayerPrefIntData::Load(engine::PrefStore& prefs, engine::Log& log) {
    if (key.empty()) return;
    if (!confidentiality) {
        value = prefs.GetInt(key, 0);
        return;
    }
    const std::string stored = prefs.GetString(key, "");
    // Key and kIntegerId must match those used in Save. Decrypted text that is not a whole integer
    // loads as 0.
    value = ParseInteger(DataExtentions::DecryptData(key, DataExtentions::kIntegerId, stored, log));
}

void PlayerPrefIntData::Save(engine::PrefStore& prefs, engine::Log& log) {
    if (key.empty()) return;
    if (!confidentiality) {
        prefs.SetInt(key, value);
        return;
    }
    const std::string text =
        DataExtentions::EncryptedData(key, DataExtentions::kIntegerId, std::to_string(value), log);
    // A failed protection leaves the stored value as it was rather than writing an empty text.
    if (!text.empty()) prefs.SetString(key, text);
}

void PlayerPrefFloatData::Load(engine::PrefStore& prefs, engine::Log&) {
    // With an empty key the held value stays, so GetValue still returns what SetValue last put
    // there.
    if (!key.empty()) value = prefs.GetFloat(key, 0);
}

void PlayerPrefFloatData::Save(engine::PrefStore& prefs, engine::Log&) {
    if (!key.empty()) prefs.SetFloat(key, value);
}

void PlayerPrefBoolData::Load(engine::PrefStore& prefs, engine::Log&) {
    if (!key.empty()) value = prefs.GetInt(key, 0) > 0;
}

void PlayerPrefBoolData::Save(engine::PrefStore& prefs, engine::Log&) {
    if (!key.empty()) prefs.SetInt(key, value ? 1 : 0);
}

void PlayerPrefSingData::Load(engine::PrefStore& prefs, engine::Log&) {
    // Unlike the other records, a text without a key is emptied here, so a value given to SetValue
    // is gone at the next GetValue.
    if (key.empty()) {
        value.clear();
        return;
    }
    value = prefs.GetString(key, "");
}

void PlayerPrefSingData::Save(engine::PrefStore& prefs, engine::Log&) {
    if (!key.empty()) prefs.SetString(key, value);
}

}  // namespace tessera
