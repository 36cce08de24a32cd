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
    bool version = false;
    std::filesystem::path dataDir;    // save folder; empty: the XDG data folder
    std::filesystem::path assetsDir;  // empty: found from the binary's place (FindAssetsDir)
    std::optional<uint64_t> seed;
    std::optional<std::string> now;  // ISO-8601 local time with offset
    // The headless screen, pixels; each side from kSmallestScreen to kLargestScreen, here and in
    // the driver's resize.
    static constexpr int kSmallestScreen = 64, kLargestScreen = 8192;
    static constexpr bool UsableScreenSide(int pixels) {
        return pixels >= kSmallestScreen && pixels <= kLargestScreen;
    }
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Headless: the screen's pixels per inch; none: the screen's width over a phone's 68 mm.
    std::optional<double> dpi;
    // Window: the built-in player taps Play, then a tile every this many seconds (measuring).
    std::optional<double> autoplay;
    // The house ad network and review service (the defaults are the shipped behaviour).
    double adFill = 1;        // fraction of ad loads that succeed
    double adLatency = 0.5;   // seconds an ad load takes
    double adSeconds = 5;     // length of a rewarded video
    bool adShowFail = false;  // every ad show fails
    bool reviewRequestFail = false;
    bool reviewLaunchFail = false;
    bool debug = false;  // the debug panel opens at start; F12 shows and hides it
};

struct ParsedOptions {
    Options options;
    std::vector<std::string> errors;  // one line per unusable argument
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
// "tessera " and the version the build was made as, with a line break.
std::string VersionText();

// The assets folder: `given` when not empty (made absolute); otherwise the installed folder
// relative to the folder of the binary (`binaryDir`/../share/tessera), else the build's assets next
// to the binary. With neither present, the installed place (for the error message).
std::filesystem::path FindAssetsDir(const std::filesystem::path& given,
                                    const std::filesystem::path& binaryDir);
// The folder the running binary is in (the working folder when the system cannot tell).
std::filesystem::path ExecutableDir();

// The save folder when none is given: $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
std::filesystem::path DefaultDataDir();

}  // namespace tessera
