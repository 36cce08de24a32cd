#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/GameProcess.h"

using tessera::testing::SaveDir;

namespace {
std::string ReadLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// The window build's own loop (paced, sleeping while idle), on SDL's offscreen video driver:
// start-up must reach the main menu and a termination request must quit cleanly.
TEST(Window, StartUpReachesTheMainMenuAndQuitsOnRequest) {
    SaveDir dir;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stderr);
        execl(TESSERA_BINARY, TESSERA_BINARY, "--data-dir", dir.path().c_str(), "--assets",
              TESSERA_ASSETS_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    const auto log = dir.path() / "tessera.log";
    bool reached = false;
    for (int i = 0; i < 600 && !reached; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reached = ReadLog(log).find("Game state: MainMenu") != std::string::npos;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(reached) << ReadLog(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(ReadLog(log).find("Quit"), std::string::npos);
}
