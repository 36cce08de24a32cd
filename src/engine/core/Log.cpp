/*
 * Write formats each line once and passes it to stderr, the open file and a bounded in-memory
 * queue that TakeRecent empties.
 */
#include "engine/core/Log.h"

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

Log::Log(const std::filesystem::path& file, bool echo) : echo_(echo) {
    // With no file open yet, this error still reaches the queue, and stderr if echo is on.
    if (!OpenFile(file)) Error("Log: cannot open the log file " + file.string());
}

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string line = std::string("[") + LevelName(level) + "] ";
    line.append(message);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushing every line keeps the file current even if the process dies abruptly.
        std::fflush(file_);
    }
    recent_.push_back(std::move(line));
    if (recent_.size() > kKeep) recent_.pop_front();
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code is ignored: a folder that could not be made shows up as a failed fopen.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    // The old file is closed only once the new one is open, so a failure leaves logging as it was.
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

std::vector<std::string> Log::TakeRecent() {
    std::vector<std::string> lines(std::make_move_iterator(recent_.begin()),
                                   std::make_move_iterator(recent_.end()));
    recent_.clear();
    return lines;
}

}  // namespace engine
