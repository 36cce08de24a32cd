/*
 * Keeps the player's counters, booster stocks and gift time in the engine's preference store.
 * Getters read the store on each call and fall back to a default; several also copy the value into
 * a field of the instance. The keys belong to that instance, so without one reads give the default
 * and writes are dropped. Setting the level or a booster stock stores the value first and then
 * raises a NoticeCenter event. The play time is the exception: it stays in memory.
 */
#include "data/ConfigStatistic.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/ItemType.h"
#include "core/NoticeCenter.h"
#include "engine/Engine.h"

namespace tessera {

namespace {

engine::PrefStore& Prefs(const ConfigStatistic& self) {
    return self.GetEngine().prefs;
}

// The key comes as a pointer to member because its text belongs to the instance, and so can be
// looked up only after the null check.
int Read(const std::string ConfigStatistic::*key, int defaultValue) {
    auto* self = ConfigStatistic::Instance();
    return self ? Prefs(*self).GetInt(self->*key, defaultValue) : defaultValue;
}

void Write(const std::string ConfigStatistic::*key, int value) {
    if (auto* self = ConfigStatistic::Instance()) Prefs(*self).SetInt(self->*key, value);
}

// Reads a counter and keeps its copy in the instance's field.
int ReadCopy(const std::string ConfigStatistic::*key, int ConfigStatistic::*copy,
             int defaultValue) {
    // The store wins over the field, which is merely as fresh as the last read or write made
    // through these helpers.
    const int value = Read(key, defaultValue);
    if (auto* self = ConfigStatistic::Instance()) self->*copy = value;
    return value;
}

void WriteCopy(const std::string ConfigStatistic::*key, int ConfigStatistic::*copy, int value) {
    auto* self = ConfigStatistic::Instance();
    if (!self) return;
    self->*copy = value;
    Write(key, value);
}

void WriteBooster(const std::string ConfigStatistic::*key, ItemType type, int value) {
    // Checked here although Write checks too: Write is silent without an instance, and the event
    // would then announce a stock that was not stored.
    if (!ConfigStatistic::Instance()) return;
    Write(key, value);
    NoticeCenter::OnItemChanged.Raise({static_cast<int32_t>(type), value});
}

std::string LevelKey(const std::string& prefix, int level) {
    return prefix + std::to_string(level);
}

}  // namespace

void ConfigStatistic::Awake() {
    if (!RegisterSingleton()) return;
    // Starts from the engine's time at creation. A duplicate has already returned, so it does not
    // get this far.
    timePlay = GetEngine().time.time().ToFloat();
}

// Adds in 64 bits and clamps to the int range, so a full counter stays where it is: 2147483647
// plus 1 makes 2147483648, which comes back as 2147483647 instead of overflowing.
int ConfigStatistic::Sum(int value, int amount) {
    const int64_t sum = int64_t{value} + amount;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ConfigStatistic::Level() {
    return ReadCopy(&ConfigStatistic::KEY_LEVEL, &ConfigStatistic::level, 1);
}
void ConfigStatistic::SetLevel(int value) {
    if (!Instance()) return;
    WriteCopy(&ConfigStatistic::KEY_LEVEL, &ConfigStatistic::level, value);
    // Raised after the write, so a subscriber that calls Level() gets the new number. An unchanged
    // level is announced as well.
    NoticeCenter::LevelUpdateEvent.Raise(value);
}

int ConfigStatistic::Score() {
    return ReadCopy(&ConfigStatistic::KEY_SCORE, &ConfigStatistic::score, 0);
}
void ConfigStatistic::SetScore(int value) {
    WriteCopy(&ConfigStatistic::KEY_SCORE, &ConfigStatistic::score, value);
}

int ConfigStatistic::PlayCount() {
    return ReadCopy(&ConfigStatistic::KEY_PlayCount, &ConfigStatistic::playCount, 0);
}
void ConfigStatistic::SetPlayCount(int value) {
    WriteCopy(&ConfigStatistic::KEY_PlayCount, &ConfigStatistic::playCount, value);
}

int ConfigStatistic::WinCount() {
    return ReadCopy(&ConfigStatistic::KEY_WinCount, &ConfigStatistic::winCount, 0);
}
void ConfigStatistic::SetWinCount(int value) {
    WriteCopy(&ConfigStatistic::KEY_WinCount, &ConfigStatistic::winCount, value);
}

int ConfigStatistic::LoseCount() {
    return ReadCopy(&ConfigStatistic::KEY_LoseCount, &ConfigStatistic::loseCount, 0);
}
void ConfigStatistic::SetLoseCount(int value) {
    WriteCopy(&ConfigStatistic::KEY_LoseCount, &ConfigStatistic::loseCount, value);
}

int ConfigStatistic::LoseLevelCount() {
    auto* self = Instance();
    if (!self) return 0;
    // The key ends in the current level number, so each level has its own count: at level 7 the
    // prefix is followed by 7. After a level change the field holds the former level's count until
    // the next read or write.
    self->loseLevelCount = Prefs(*self).GetInt(LevelKey(self->KEY_LoseLevelCount, Level()), 0);
    return self->loseLevelCount;
}
void ConfigStatistic::SetLoseLevelCount(int value) {
    auto* self = Instance();
    if (!self) return;
    self->loseLevelCount = value;
    Prefs(*self).SetInt(LevelKey(self->KEY_LoseLevelCount, Level()), value);
}

int ConfigStatistic::AdsInstitialCount() {
    return ReadCopy(&ConfigStatistic::KEY_Ads1, &ConfigStatistic::adsInstitialCount, 0);
}
void ConfigStatistic::SetAdsInstitialCount(int value) {
    WriteCopy(&ConfigStatistic::KEY_Ads1, &ConfigStatistic::adsInstitialCount, value);
}

int ConfigStatistic::AdsVideoRewardCount() {
    return ReadCopy(&ConfigStatistic::KEY_AdsVideo, &ConfigStatistic::adsVideoRewardCount, 0);
}
void ConfigStatistic::SetAdsVideoRewardCount(int value) {
    WriteCopy(&ConfigStatistic::KEY_AdsVideo, &ConfigStatistic::adsVideoRewardCount, value);
}

int ConfigStatistic::TotalRate() {
    return Read(&ConfigStatistic::KEY_TotalRate, 0);
}
void ConfigStatistic::SetTotalRate(int value) {
    Write(&ConfigStatistic::KEY_TotalRate, value);
}

int ConfigStatistic::TotalRateActive() {
    return Read(&ConfigStatistic::KEY_RateActiveCount, 0);
}
void ConfigStatistic::SetTotalRateActive(int value) {
    Write(&ConfigStatistic::KEY_RateActiveCount, value);
}

int ConfigStatistic::RequestRateSuccess() {
    return Read(&ConfigStatistic::KEY_RequestRateSuccess, 0);
}
void ConfigStatistic::SetRequestRateSuccess(int value) {
    Write(&ConfigStatistic::KEY_RequestRateSuccess, value);
}

int ConfigStatistic::Hint() {
    return Read(&ConfigStatistic::KEY_Hint, 0);
}
void ConfigStatistic::SetHint(int value) {
    WriteBooster(&ConfigStatistic::KEY_Hint, ItemType::Hint, value);
}

int ConfigStatistic::Undo() {
    return Read(&ConfigStatistic::KEY_Undo, 0);
}
void ConfigStatistic::SetUndo(int value) {
    WriteBooster(&ConfigStatistic::KEY_Undo, ItemType::Undo, value);
}

int ConfigStatistic::Refresh() {
    return Read(&ConfigStatistic::KEY_Refresh, 0);
}
void ConfigStatistic::SetRefresh(int value) {
    WriteBooster(&ConfigStatistic::KEY_Refresh, ItemType::Refresh, value);
}

bool ConfigStatistic::IsGetReward(int level) {
    auto* self = Instance();
    // A level without an entry reads as 0 and gives false; CheckLevelReward stores 1 under the
    // same key, which makes this true.
    return self && Prefs(*self).GetInt(LevelKey(self->KEY_Level_check, level), 0) > 0;
}

// Sets the mark rather than testing it; a repeated call stores the same 1 again.
void ConfigStatistic::CheckLevelReward(int level) {
    if (auto* self = Instance()) Prefs(*self).SetInt(LevelKey(self->KEY_Level_check, level), 1);
}

std::string ConfigStatistic::GiftTime() {
    auto* self = Instance();
    return self ? Prefs(*self).GetString(self->KEY_Gift_Time, "0") : "0";
}

void ConfigStatistic::SetGiftTime(const std::string& value) {
    if (auto* self = Instance()) Prefs(*self).SetString(self->KEY_Gift_Time, value);
}

// Without an instance the result is a default DateTime with no warning; text that cannot be used
// gives the same result and is logged.
engine::DateTime ConfigStatistic::GetGiftTime() {
    auto* self = Instance();
    if (!self) return {};
    const std::string text = GiftTime();
    int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    std::optional<engine::DateTime> time;
    // Parsing stops at the first character that does not fit, so the end is compared too: 123x
    // yields 123 but stops at the x and is rejected. A number too large for 64 bits is rejected by
    // the error code.
    if (error == std::errc{} && end == text.data() + text.size())
        time = engine::DateTime::FromBinary(binary, self->GetEngine().clock.UtcOffsetMinutes());
    if (!time) {
        self->GetEngine().log.Warning("Gift time \"" + text + "\" is not a date; read as never");
        return {};
    }
    return *time;
}

void ConfigStatistic::SetGiftTime(engine::DateTime dateTime) {
    auto* self = Instance();
    if (!self) return;
    // Writes the decimal text that GetGiftTime parses. Both directions pass the clock's UTC
    // offset, so a change to one conversion needs the same change in the other.
    SetGiftTime(std::to_string(dateTime.ToBinary(self->GetEngine().clock.UtcOffsetMinutes())));
}

float ConfigStatistic::TimePlay() {
    auto* self = Instance();
    return self ? self->timePlay : 0;
}

// Changes the field alone, so the value is lost with the instance.
void ConfigStatistic::SetTimePlay(float value) {
    if (auto* self = Instance()) self->timePlay = value;
}

}  // namespace tessera
