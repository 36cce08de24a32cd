#pragma once
// The headless driver's protocol without a game: one command line parsed into a command, and
// every answer written as one line of JSON. Parsing touches nothing but its argument, so the
// driver, the browser bridge and the tests share it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace tessera {

struct DriverCommand {
    enum class Kind {
        Step,   // frames
        Wait,   // seconds
        Tap,    // x, y
        Touch,  // phase, x, y
        Hover,  // x, y, or away
        Press,  // text: the button's name
        Back,
        Key,       // key, shift
        Focus,     // gained
        ClockSet,  // text: ISO-8601 local time with offset
        ClockAdd,  // seconds
        Bot,       // moves (negative: to the level's end)
        Solve,
        State,
        Prefs,
        PrefsSet,  // text: the key; prefType, value
        Log,
        Screenshot,  // text: the file
        Resize,      // x, y: the screen's new width and height, pixels; insets
        Quit,
        Help,
    };
    enum class PrefType { Int, Float, String };

    Kind kind = Kind::Help;
    long frames = 0;
    double seconds = 0;
    float x = 0, y = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Key key = engine::Key::Other;
    bool shift = false;
    bool gained = false;
    bool away = false;          // hover: the pointer left the window
    engine::SafeInsets insets;  // resize: the screen's covered edges, pixels
    long moves = -1;
    std::string text;
    PrefType prefType = PrefType::String;
    std::string value;  // as written; for int and float also parsed below
    int32_t intValue = 0;
    float floatValue = 0;
};

// The bounds of the commands, in frames of 1/60 s: no command runs longer than these.
struct DriverLimits {
    // The largest `step`, one hour of game time; `wait` takes at most as long.
    static constexpr long kMaxStepFrames = 216'000;
    static constexpr double kMaxWaitSeconds = kMaxStepFrames / 60.0;
    // `bot` gives up with an error when its moves leave the board, the tray and the game state
    // unchanged for this many frames (ten seconds of game time).
    static constexpr long kBotPatienceFrames = 600;
    // `solve` searches at most this many picks (about a second in a Release build) before it
    // answers that it could not tell.
    static constexpr int64_t kSolveNodes = 3'000'000;
};

// The parsed command, or the message of the error answer (which names the usage).
std::variant<DriverCommand, std::string> ParseDriverCommand(std::string_view line);

// A key by its driver name (up, down, left, right, tab, enter, space, escape, f12 or a letter,
// any case), with "shift+" in front for Shift; nullopt for any other name.
std::optional<engine::KeyPress> ParseKeyName(std::string_view name);

// {"ok":true}, and {"ok":false,"error":...}.
nlohmann::ordered_json DriverOk();
nlohmann::ordered_json DriverFail(std::string error);

// One answer line (no newline). Whatever bytes the answer holds (a command line echoed back is
// not always UTF-8), the line is valid JSON: invalid sequences become U+FFFD.
std::string DriverAnswerLine(const nlohmann::ordered_json& answer);

// The commands and their bounds, for --help.
std::string DriverCommandHelp();

}  // namespace tessera
