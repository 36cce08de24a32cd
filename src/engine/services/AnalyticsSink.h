#pragma once
// The analytics service: events with typed parameters and user properties, appended as one JSON
// object a line to a file in the save folder ("analytics.jsonl"). Events are also kept in memory
// until taken, so the headless driver can report what was sent. A file that cannot be written
// costs the analytics only: one warning in the log, then the events go on in memory.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::string time;  // ISO-8601 local device time when logged
};

class AnalyticsSink {
  public:
    // `now` gives the device's local time as ISO-8601 text for each record. Borrowed `log` must
    // outlive the sink.
    AnalyticsSink(std::filesystem::path file, Log& log, std::function<std::string()> now);

    void SetUserProperty(const std::string& name, const std::string& value);
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    // Events logged since the previous call, oldest first.
    std::vector<AnalyticsEvent> TakeRecent();
    const std::filesystem::path& File() const { return path_; }

  private:
    void Append(const std::string& line);
    void GiveUp(const std::string& why);

    std::filesystem::path path_;
    Log& log_;
    std::function<std::string()> now_;
    std::ofstream out_;
    bool gaveUp_ = false;
    std::vector<AnalyticsEvent> recent_;
};

// The predefined event and parameter names of our analytics service, chosen once here.
namespace analytics {
inline constexpr const char* kEventAppOpen = "app_open";
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterScore = "score";
}  // namespace analytics

}  // namespace engine
