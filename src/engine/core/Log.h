#pragma once
// The engine log: every line goes to standard error and, once a file is set, to the log file.
// The most recent lines are also kept in memory for the driver's `log` command.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    Log() = default;
    // Logs to `file` from the first line on (see OpenFile); `echo` copies lines to stderr.
    explicit Log(const std::filesystem::path& file, bool echo = true);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, std::string_view message);

    // Appends to `path` from now on (the folder is created); false if it cannot be opened.
    bool OpenFile(const std::filesystem::path& path);
    void SetEchoToStderr(bool echo) { echo_ = echo; }

    // Lines written since the previous call, oldest first (at most kKeep are held).
    std::vector<std::string> TakeRecent();
    static constexpr size_t kKeep = 10000;

  private:
    std::FILE* file_ = nullptr;
    bool echo_ = true;
    std::deque<std::string> recent_;
};

}  // namespace engine
