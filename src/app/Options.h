#pragma once
// Command-line options of the game binary, for the window and the headless mode alike.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct Options {
    bool headless = false;
    bool render = false;  // headless: draw every frame offscreen, so screenshots work
    bool help = false;
    std::filesystem::path dataDir;    // save folder; empty: the XDG data folder
    std::filesystem::path assetsDir;  // empty: the assets folder next to the binary
    std::optional<uint64_t> seed;
    std::optional<std::string> now;  // ISO-8601 local time with offset
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The house ad network and review service (the defaults are the shipped behaviour).
    double adFill = 1;        // fraction of ad loads that succeed
    double adLatency = 0.5;   // seconds an ad load takes
    double adSeconds = 5;     // length of a rewarded video
    bool adShowFail = false;  // every ad show fails
    bool reviewRequestFail = false;
    bool reviewLaunchFail = false;
};

struct ParsedOptions {
    Options options;
    std::vector<std::string> errors;  // one line per unusable argument
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

// The save folder when none is given: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
std::filesystem::path DefaultDataDir();

}  // namespace tessera
