#pragma once
// The real game binary, started headless as a child process and spoken to through the driver:
// one command a line on its standard input, one JSON answer a line on its standard output.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace tessera::testing {

class GameProcess {
  public:
    // Extra options go after --headless --data-dir DIR --assets ASSETS. A `fileSizeLimit` (in
    // bytes) is the game's limit on the size of any file it writes, as `ulimit -f` sets it.
    GameProcess(const std::filesystem::path& dataDir, std::vector<std::string> options = {},
                std::optional<rlim_t> fileSizeLimit = std::nullopt) {
        // Standard error goes to a file: a pipe nobody reads during a long command would fill up
        // and stall the game.
        errorsFile_ = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
        // A game that died mid-test must fail that test, not kill the whole test binary with
        // SIGPIPE on the next command written to it; the game itself keeps the default.
        std::signal(SIGPIPE, SIG_IGN);
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            startError_ = std::string("no pipe to the game: ") + std::strerror(errno);
            return;
        }
        pid_ = fork();
        if (pid_ < 0) {
            startError_ = std::string("cannot fork the game: ") + std::strerror(errno);
            return;
        }
        if (pid_ == 0) {
            std::signal(SIGPIPE, SIG_DFL);
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            if (FILE* err = std::fopen(errorsFile_.c_str(), "a")) dup2(fileno(err), 2);
            close(toChild[1]);
            close(fromChild[0]);
            if (fileSizeLimit) {
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = *fileSizeLimit;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<std::string> args = {TESSERA_BINARY,   "--headless", "--data-dir",
                                             dataDir.string(), "--assets",   TESSERA_ASSETS_DIR};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Into the error file, where the test's report of a game that never answered finds it.
            const std::string why = "cannot start " + args[0] + ": " + std::strerror(errno) + "\n";
            [[maybe_unused]] const ssize_t written = write(2, why.data(), why.size());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }

    ~GameProcess() {
        if (pid_ > 0 && !exited_) Kill(SIGKILL);
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        std::filesystem::remove(errorsFile_);
    }

    // Sends one command and returns the parsed answer (a JSON null when the game said nothing).
    // A game that ended on its own before answering fails the test with its exit status and the
    // end of its log, so a game that could not start says why.
    nlohmann::json Send(const std::string& command) {
        if (!in_) {
            ADD_FAILURE() << "'" << command
                          << "' sent to a game that never started: " << startError_;
            return nullptr;
        }
        std::fprintf(in_, "%s\n", command.c_str());
        std::fflush(in_);
        std::string line;
        int c;
        while ((c = std::fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        lastLine_ = line;
        if (c == EOF && !exited_ && !reported_) ReportGone(command);
        if (line.empty()) return nullptr;
        return nlohmann::json::parse(line, nullptr, false);
    }
    const std::string& LastLine() const { return lastLine_; }
    // Sends one command without waiting for its answer.
    void Write(const std::string& command) {
        std::fprintf(in_, "%s\n", command.c_str());
        std::fflush(in_);
    }
    pid_t Pid() const { return pid_; }

    // Closes standard input and waits; returns the exit status.
    int Finish() {
        if (in_) {
            fclose(in_);
            in_ = nullptr;
        }
        return Wait();
    }

    // Sends `signal` and waits; returns the exit status (0: a normal exit with code 0).
    int Kill(int signal) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        return Wait();
    }

    // What the game wrote to standard error so far (its log).
    std::string Errors() const {
        std::string text;
        if (FILE* f = std::fopen(errorsFile_.c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

  private:
    void ReportGone(const std::string& command) {
        reported_ = true;
        // Its output is closed, so it is ending; a game that lingers is reported as running.
        for (int i = 0; i < 5000 && !exited_; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = status;
            } else {
                usleep(1000);
            }
        }
        std::string how = "closed its output but is still running";
        if (exited_ && WIFEXITED(status_))
            how = "exited with code " + std::to_string(WEXITSTATUS(status_));
        else if (exited_ && WIFSIGNALED(status_))
            how = "was killed by signal " + std::to_string(WTERMSIG(status_)) + " (" +
                  strsignal(WTERMSIG(status_)) + ")";
        ADD_FAILURE() << "the game " << how << " before answering '" << command
                      << "'; the end of its log:\n"
                      << LogTail(40);
    }

    // The last `count` lines of the game's standard error.
    std::string LogTail(size_t count) const {
        std::vector<std::string> lines;
        std::istringstream text(Errors());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        if (lines.empty()) return "(nothing)";
        std::string tail;
        for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            tail += lines[i] + "\n";
        return tail;
    }

    int Wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        while (!exited_) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = status;
            } else {
                usleep(1000);
            }
        }
        return status_;
    }

    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    std::filesystem::path errorsFile_;
    std::string lastLine_;
    std::string startError_;
    bool exited_ = false;
    bool reported_ = false;  // a game gone before answering fails its test once
    int status_ = 0;
};

// Where pictures taken by tests stay after the run: $TESSERA_SCREENSHOTS, else screenshots/ next
// to the game binary in the build tree.
inline std::filesystem::path ScreenshotFolder() {
    if (const char* env = std::getenv("TESSERA_SCREENSHOTS"); env && *env) return env;
    return std::filesystem::path(TESSERA_BINARY).parent_path() / "screenshots";
}

// A fresh save folder for one test, removed afterwards.
class SaveDir : public engine::test::TempDir {
  public:
    SaveDir() : TempDir("e2e") {}
};

// The visible texts of the nodes named `name`, whatever screen holds them: `state` keys each text
// by its node's path ("UI/Settings/Panel/Title").
inline std::vector<std::string> TextsNamed(const nlohmann::json& state, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& [path, text] : state["texts"].items())
        if (path == name || (path.size() > name.size() && path.ends_with("/" + name)))
            found.push_back(text.get<std::string>());
    return found;
}

// Taps the centre of a tile's screen rectangle (as the driver's `state` reports it) and lets
// the flight land.
inline void TapTile(GameProcess& game, const nlohmann::json& tile) {
    const auto& r = tile["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() / 2;
    const double y = r[1].get<double>() + r[3].get<double>() / 2;
    ASSERT_EQ(game.Send("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
    game.Send("wait 0.6");
}

// Fills the tray by taps without ever taking a third of a picture, so no triple clears; returns
// the state after the loss (or where no such tap was left).
inline nlohmann::json LoseByTaps(GameProcess& game) {
    auto state = game.Send("state");
    for (int move = 0; move < 8 && state["state"] == "Play"; ++move) {
        std::map<int, int> counts;
        for (const auto& t : state["tray"]) ++counts[t["id"].get<int>()];
        const nlohmann::json* pick = nullptr;
        for (const auto& t : state["board"])
            if (!t["isLock"] && counts[t["id"].get<int>()] < 2) {
                pick = &t;
                break;
            }
        if (!pick) break;
        TapTile(game, *pick);
        state = game.Send("state");
    }
    game.Send("wait 1");
    return game.Send("state");
}

}  // namespace tessera::testing
