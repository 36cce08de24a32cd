/*
 * Turns the command line into an Options value plus a list of error lines, and works out the data
 * and assets folders. Parsing never stops at a bad argument: it records a line, leaves that option
 * at its earlier value and goes on, so one run can report several mistakes. The caller has to look
 * at the errors before using the options. An empty folder option stays empty in the result; the
 * folder functions are separate and supply a place for it.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/DriverCommand.h"
#include "engine/core/NumberText.h"

namespace tessera {

namespace {

// Both numbers must use up their whole side of the first 'x', so "1080x1920" passes and "10x20x30"
// fails at the second 'x'. The outputs are written only once both sides pass, so a failure leaves
// the caller's size whole.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    if (std::from_chars(begin, mid, w).ptr != mid) return false;
    if (std::from_chars(mid + 1, end, h).ptr != end) return false;
    // This also catches an empty or overflowing side: from_chars then leaves the number at 0,
    // below the smallest side. In "x100" the pointer test alone would pass, as begin equals mid.
    if (!Options::UsableScreenSide(w) || !Options::UsableScreenSide(h)) return false;
    width = w;
    height = h;
    return true;
}

// A finite number in [low, high].
bool ParseNumber(const std::string& text, double low, double high, double& out) {
    const auto parsed = engine::ParseDouble(text);
    // NaN has to go here, because both range comparisons below are false for it and would let it
    // through.
    if (!parsed || !std::isfinite(*parsed)) return false;
    const double number = *parsed;
    if (number < low || number > high) return false;
    out = number;
    return true;
}

}  // namespace

// Names match exactly, so "--seed=5" is an unknown option. When an option is repeated, the last
// usable value wins.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    auto& errors = parsed.errors;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves the loop past
        // it. `arg` still refers to the option itself, so later messages name the right one.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < args.size()) return args[++i];
            errors.push_back(arg + " needs a value");
            return std::nullopt;
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--render") {
            o.render = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            if (auto v = value()) o.dataDir = *v;
        } else if (arg == "--assets") {
            if (auto v = value()) o.assetsDir = *v;
        } else if (arg == "--seed") {
            if (auto v = value()) {
                uint64_t seed = 0;
                // The unsigned type rejects "-1", the pointer test rejects "12abc", and the error
                // code catches numbers beyond 64 bits.
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                if (ec != std::errc() || ptr != v->data() + v->size())
                    errors.push_back("--seed needs a non-negative integer, got '" + *v + "'");
                else
                    o.seed = seed;
            }
        } else if (arg == "--now") {
            // Kept as text; its format is not checked here.
            if (auto v = value()) o.now = *v;
        } else if (arg == "--screen") {
            if (auto v = value())
                if (!ParseScreen(*v, o.screenWidth, o.screenHeight))
                    errors.push_back(
                        "--screen needs WxH (" + std::to_string(Options::kSmallestScreen) + ".." +
                        std::to_string(Options::kLargestScreen) + "), got '" + *v + "'");
        } else if (arg == "--dpi") {
            if (const auto v = value()) {
                // A local is needed because the option is a std::optional, which must stay unset
                // on failure to mean "derive it from the width".
                double dpi = 0;
                if (ParseNumber(*v, 20, 2000, dpi))
                    o.dpi = dpi;
                else
                    errors.push_back("--dpi needs pixels per inch from 20 to 2000, got '" + *v +
                                     "'");
            }
        } else if (arg == "--ad-fill") {
            // Written straight into the option, since ParseNumber leaves its output alone on
            // failure: "1.5" adds an error and keeps the earlier fraction.
            if (auto v = value())
                if (!ParseNumber(*v, 0, 1, o.adFill))
                    errors.push_back("--ad-fill needs a fraction from 0 to 1, got '" + *v + "'");
        } else if (arg == "--autoplay") {
            if (const auto v = value()) {
                double seconds = 0;
                if (ParseNumber(*v, 0.05, 3600, seconds))
                    o.autoplay = seconds;
                else
                    errors.push_back("--autoplay needs seconds from 0.05 to 3600, got '" + *v +
                                     "'");
            }
        } else if (arg == "--ad-latency") {
            if (auto v = value())
                if (!ParseNumber(*v, 0, 3600, o.adLatency))
                    errors.push_back("--ad-latency needs seconds from 0 to 3600, got '" + *v + "'");
        } else if (arg == "--ad-seconds") {
            if (auto v = value())
                if (!ParseNumber(*v, 0, 3600, o.adSeconds))
                    errors.push_back("--ad-seconds needs seconds from 0 to 3600, got '" + *v + "'");
        } else if (arg == "--ad-show-fail") {
            o.adShowFail = true;
        } else if (arg == "--review-request-fail") {
            o.reviewRequestFail = true;
        } else if (arg == "--review-launch-fail") {
            o.reviewLaunchFail = true;
        } else if (arg == "--debug") {
            o.debug = true;
        } else {
            // A stray word lands here too: "--debug yes" reports 'yes'.
            errors.push_back("unknown option '" + arg + "'");
        }
    }
    return parsed;
}

std::filesystem::path DefaultDataDir() {
    // A variable set to an empty string counts as unset; otherwise the path would become relative
    // to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tessera";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tessera";
    return std::filesystem::current_path() / "tessera-data";
}

std::filesystem::path FindAssetsDir(const std::filesystem::path& given,
                                    const std::filesystem::path& binaryDir) {
    // With an error code, a failed folder test counts as "not there" instead of throwing.
    std::error_code ec;
    // Pictures name their files from this folder and the texture loader joins a relative name
    // to it again: a relative folder would be taken twice (a level drawn without its theme).
    if (!given.empty()) return std::filesystem::absolute(given, ec);
    // Folds the ".." by text alone: /usr/bin gives /usr/share/tessera. It is tested first, so an
    // installed folder wins over the build's.
    const auto installed = (binaryDir / TESSERA_INSTALLED_ASSETS).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    const auto built = binaryDir / "assets";
    if (std::filesystem::is_directory(built, ec)) return built;
    return installed;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    // The link names the real binary, so starting it through PATH or a symlink still finds its own
    // folder.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

std::string VersionText() {
    return std::string("tessera ") + TESSERA_VERSION + "\n";
}

// The raw string prints exactly as laid out. Defaults and ranges are typed by hand, so change them
// together with Options and ParseOptions.
std::string HelpText() {
    return R"(Usage: tessera [options]

Plays Tessera in a window, or headless with --headless.

Options:
  --headless            no window, no sound card: read driver commands from standard input,
                        answer each with one line of JSON on standard output
  --render              headless: draw every frame offscreen (needed for screenshot)
  --screen WxH          headless screen size in pixels (default 1080x1920)
  --dpi N               headless screen density in pixels per inch (default: the screen's
                        width spread over a phone's 68 mm, 403 at 1080 across)
  --data-dir DIR        save folder (default $XDG_DATA_HOME/tessera or ~/.local/share/tessera)
  --assets DIR          assets folder (default: ../share/tessera beside the binary's folder
                        when installed, else the build's assets folder next to the binary)
  --seed N              seed of all game randomness (default: from the clock)
  --now ISO             device clock start, local time with offset (2026-12-31T23:59:00+01:00)
  --autoplay S          window: the built-in player taps Play, then a tile every S seconds,
                        and logs the frame times after its picks (for measuring)
  --ad-fill F           fraction of ad loads that succeed, 0 to 1 (default 1)
  --ad-latency S        seconds of real time an ad load takes (default 0.5)
  --ad-seconds S        length of a rewarded video in seconds (default 5)
  --ad-show-fail        every ad show fails
  --review-request-fail
                        every in-app review request fails
  --review-launch-fail  every in-app review launch fails
  --debug               open the debug panel (boosters, ads, ad test mode); F12 shows
                        and hides it; without --debug there is no panel
  --help                this text
  --version             the version of the game

)" + DriverCommandHelp();
}

}  // namespace tessera
