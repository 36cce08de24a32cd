/*
 * Appends user properties and events to a file, one JSON object per line, and also holds events in
 * memory until TakeRecent collects them. Both recording calls write through Append. The first
 * failure to open or write ends file output through GiveUp, while events still gather in memory.
 */
#include "engine/services/AnalyticsSink.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

AnalyticsSink::AnalyticsSink(std::filesystem::path file, Log& log, std::function<std::string()> now)
    : path_(std::move(file)), log_(log), now_(std::move(now)) {
    std::error_code ec;
    // The error code keeps a failure from throwing; if the directory is missing, the open below
    // fails and reports it.
    std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::app);
    if (!out_) GiveUp(std::string("cannot open it (") + std::strerror(errno) + ")");
}

void AnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json record;
    record["userProperty"] = name;
    record["value"] = value;
    record["time"] = now_();
    Append(record.dump());
}

void AnalyticsSink::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent event{name, std::move(parameters), now_()};
    nlohmann::ordered_json record;
    record["name"] = event.name;
    auto& params = record["parameters"] = nlohmann::ordered_json::array();
    for (const auto& p : event.parameters) {
        nlohmann::ordered_json param;
        param["name"] = p.name;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            param["type"] = "string";
            param["value"] = *text;
        } else {
            param["type"] = "int64";
            param["value"] = std::get<int64_t>(p.value);
        }
        params.push_back(std::move(param));
    }
    // Adding a member can move the others inside ordered_json, so params must not be used from
    // here on.
    record["time"] = event.time;
    Append(record.dump());
    recent_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsSink::TakeRecent() {
    // Leaves an empty list behind, so each event is handed out once.
    return std::exchange(recent_, {});
}

void AnalyticsSink::Append(const std::string& line) {
    if (gaveUp_) return;
    out_ << line << '\n';
    // Flushing each line brings a write error to the check below at once.
    out_.flush();
    if (!out_) GiveUp(std::string("a write failed (") + std::strerror(errno) + ")");
}

void AnalyticsSink::GiveUp(const std::string& why) {
    gaveUp_ = true;
    log_.Warning("Analytics: " + path_.string() + ": " + why +
                 "; events are no longer written to the file in this run");
}

}  // namespace engine
