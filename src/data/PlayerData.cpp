/*
 * Converts one typed player value to text and back, and moves that text between the preference
 * store and the entry's cached fields. Saving takes the field `type` selects through ValueText and
 * encryption into the store; loading runs the other way, and text that does not fit the type
 * becomes that type's default. The raw-data methods bypass encryption and the cached fields, so a
 * caller can move or clear the stored text itself. Store access goes through StoreKey first, and
 * an empty store key turns the call into a no-op.
 */
#include "data/PlayerData.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <type_traits>

#include "data/DataExtentions.h"
#include "engine/core/NumberText.h"

namespace tessera {

namespace {

std::string_view Trimmed(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The whole (trimmed) text as a number of type T, or the default when it is not one.
template <class T>
T ParseNumber(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars does not accept a leading plus sign, so "+5" is cut to "5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseFloat(text).value_or(T{});
    } else {
        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests are needed: "12abc" parses without an error but stops at 'a', and
        // "3000000000" is out of range for int32_t. Either one yields 0, as does empty text.
        if (error != std::errc{} || end != text.data() + text.size()) return T{};
        return value;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ParseBool(std::string_view text) {
    // Anything but the word itself is false, so " true " reads as true while "1" and empty text
    // read as false.
    return EqualsIgnoringCase(Trimmed(text), "True");
}

// Always with a decimal point, whatever the device's language: a value written in one language
// must read back after the player switches to another.
std::string FloatText(float value) {
    return engine::GeneralText(value, 7);
}

}  // namespace

const char* ToString(PlayerData::Type type) {
    switch (type) {
        case PlayerData::Type::BOOL:
            return "BOOL";
        case PlayerData::Type::INT:
            return "INT";
        case PlayerData::Type::FLOAT:
            return "FLOAT";
        case PlayerData::Type::STRING:
            return "STRING";
    }
    // Reached only when `type` holds a number outside the four enumerators.
    return "UNKNOWN";
}

std::string PlayerData::StoreKey() const {
    if (key.empty() || id.empty()) return {};
    // Key "player" with id "3" gives "player3". Changing either part points the entry at another
    // stored value, so the old one has to be moved along.
    return key + id;
}

std::string PlayerData::ValueText() const {
    switch (type) {
        case Type::BOOL:
            return BoolValue ? "True" : "False";
        case Type::INT:
            return std::to_string(IntValue);
        case Type::FLOAT:
            return FloatText(FloatValue);
        case Type::STRING:
            return StringValue;
    }
    return {};
}

void PlayerData::Save(engine::PrefStore& prefs, engine::Log& log) const {
    const std::string storeKey = StoreKey();
    if (storeKey.empty()) return;
    const std::string text = ValueText();
    // The value is protected in the store; the log names the entry only, not the value.
    log.Info("save: " + storeKey);
    const std::string protectedText = DataExtentions::EncryptedData(key, id, text, log);
    // A failed protection keeps the stored value rather than writing an empty text over it.
    if (!protectedText.empty()) prefs.SetString(storeKey, protectedText);
}

void PlayerData::LoadValue(engine::PrefStore& prefs, engine::Log& log) {
    const std::string storeKey = StoreKey();
    if (storeKey.empty()) return;
    const std::string stored = prefs.GetString(storeKey, "");
    // Nothing stored skips decryption and goes on as empty text, which sets the selected field to
    // false, 0 or empty. A load therefore replaces a cached value that was not saved.
    const std::string text =
        stored.empty() ? std::string() : DataExtentions::DecryptData(key, id, stored, log);
    switch (type) {
        case Type::BOOL:
            BoolValue = ParseBool(text);
            break;
        case Type::INT:
            IntValue = ParseNumber<int32_t>(text);
            break;
        case Type::FLOAT:
            FloatValue = ParseNumber<float>(text);
            break;
        case Type::STRING:
            StringValue = text;
            break;
    }
    log.Info("load: " + storeKey);
}

void PlayerData::ResetValue(engine::PrefStore& prefs, engine::Log& log) {
    // The empty text is written unencrypted, matching the test in LoadValue that treats empty as
    // nothing stored. Without a key or id both steps return early and the cached value stays.
    SetRawData("", prefs);
    LoadValue(prefs, log);
}

void PlayerData::OnTypeChange(engine::PrefStore& prefs, engine::Log& log) {
    log.Info(std::string("Change to ") + ToString(type));
    // Loading must come first, since the new type's field may hold a stale value that Save would
    // write. Stored "42" survives a change from STRING to INT, but "1.5" changed from FLOAT to INT
    // loads as 0 and is saved as "0".
    LoadValue(prefs, log);
    Save(prefs, log);
}

std::string PlayerData::GetRawData(engine::PrefStore& prefs) const {
    const std::string storeKey = StoreKey();
    return storeKey.empty() ? std::string() : prefs.GetString(storeKey, "");
}

// Writes `data` exactly as given; LoadValue will decrypt it, so non-empty text must already be
// encrypted with this entry's key and id.
void PlayerData::SetRawData(const std::string& data, engine::PrefStore& prefs) const {
    const std::string storeKey = StoreKey();
    if (!storeKey.empty()) prefs.SetString(storeKey, data);
}

void PlayerData::DeleteRawData(engine::PrefStore& prefs) const {
    const std::string storeKey = StoreKey();
    if (!storeKey.empty()) prefs.DeleteKey(storeKey);
}

}  // namespace tessera
