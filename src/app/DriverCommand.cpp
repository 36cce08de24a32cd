/*
 * Turns a command line into a DriverCommand or an error message, and turns answers into JSON text.
 * ParseDriverCommand splits the line into words, and the first word selects the branch that checks
 * the argument count, reads the values and fills only the fields its kind uses. Numbers go through
 * ParseNumber and key names through ParseKeyName, so malformed input becomes a message instead of
 * a half-filled command. DriverOk and DriverFail build the two basic answers, and DriverAnswerLine
 * writes any answer as one line. The limits quoted in usage and help texts come from the constants
 * that the checks use.
 */
#include "app/DriverCommand.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "app/Options.h"
#include "engine/core/NumberText.h"

namespace tessera {

namespace {

using Json = nlohmann::ordered_json;
using Kind = DriverCommand::Kind;

// Runs of blanks count as one separator, so no word is ever empty. There is no quoting, so a
// button name, file name or preference value containing a space cannot be given: it arrives as
// several words and fails the argument count.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> words;
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t at = line.find_first_not_of(kSpace);
    while (at != std::string_view::npos) {
        // For the last word find_first_of returns npos, which min turns into the line's length. In
        // "step 5" the second word starts at 5 and ends at 6, and the next search finds nothing
        // and ends the loop.
        const size_t end = std::min(line.find_first_of(kSpace, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(kSpace, end);
    }
    return words;
}

// Accepts the text only if all of it is one number of the target type. Callers must ignore the
// output value when this returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        std::optional<T> number;
        if constexpr (std::is_same_v<T, float>) {
            number = engine::ParseFloat(text);
        } else {
            number = engine::ParseDouble(text);
        }
        // Infinities and NaN are refused here, so range checks such as seconds < 0 only meet
        // ordinary numbers.
        if (!number || !std::isfinite(*number)) return false;
        out = *number;
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        // Both tests are needed: "12x" converts to 12 without an error but stops before the x,
        // while a value too large for the type reports an error. Empty text and a leading plus
        // sign fail as well.
        return ec == std::errc() && ptr == end;
    }
}

std::optional<engine::TouchPhase> ParsePhase(const std::string& word) {
    if (word == "began") return engine::TouchPhase::Began;
    if (word == "moved") return engine::TouchPhase::Moved;
    if (word == "stationary") return engine::TouchPhase::Stationary;
    if (word == "ended") return engine::TouchPhase::Ended;
    if (word == "cancelled" || word == "canceled") return engine::TouchPhase::Canceled;
    return std::nullopt;
}

// Every other field keeps its default, and some defaults carry meaning: moves stays -1, which is
// how a bare bot command comes to mean the whole level.
DriverCommand Of(Kind kind) {
    DriverCommand command;
    command.kind = kind;
    return command;
}

}  // namespace

std::variant<DriverCommand, std::string> ParseDriverCommand(std::string_view line) {
    const auto words = Split(line);
    // This must come before the count below: with no words, size() - 1 would wrap round to a huge
    // number.
    if (words.empty()) return std::string("empty command");
    const std::string& name = words[0];
    const size_t args = words.size() - 1;
    DriverCommand c;

    if (name == "step") {
        c = Of(Kind::Step);
        // The argument count is tested first, and short-circuiting then keeps words[1] from being
        // read when it does not exist. The other branches rely on the same order.
        if (args != 1 || !ParseNumber(words[1], c.frames) || c.frames < 0 ||
            c.frames > DriverLimits::kMaxStepFrames)
            return "usage: step N (0 to " + std::to_string(DriverLimits::kMaxStepFrames) +
                   " frames)";
    } else if (name == "wait") {
        c = Of(Kind::Wait);
        if (args != 1 || !ParseNumber(words[1], c.seconds) || c.seconds < 0 ||
            c.seconds > DriverLimits::kMaxWaitSeconds)
            return "usage: wait S (0 to " +
                   std::to_string(static_cast<long>(DriverLimits::kMaxWaitSeconds)) + " seconds)";
    } else if (name == "tap") {
        c = Of(Kind::Tap);
        if (args != 2 || !ParseNumber(words[1], c.x) || !ParseNumber(words[2], c.y))
            return std::string("usage: tap X Y");
    } else if (name == "touch") {
        c = Of(Kind::Touch);
        // A wrong argument count also leaves the phase empty, so the single test of it below
        // guards the reads of words[2] and words[3] too.
        const auto phase = args == 3 ? ParsePhase(words[1]) : std::nullopt;
        if (!phase || !ParseNumber(words[2], c.x) || !ParseNumber(words[3], c.y))
            return std::string("usage: touch began|moved|stationary|ended|cancelled X Y");
        c.phase = *phase;
    } else if (name == "hover") {
        c = Of(Kind::Hover);
        c.away = args == 1 && words[1] == "none";
        // The two coordinates are required only if the word was not none; with none, x and y stay
        // 0 and away tells the driver to clear the hover.
        if (!c.away && (args != 2 || !ParseNumber(words[1], c.x) || !ParseNumber(words[2], c.y)))
            return std::string("usage: hover X Y | hover none");
    } else if (name == "press") {
        c = Of(Kind::Press);
        if (args != 1) return std::string("usage: press NAME");
        c.text = words[1];
    } else if (name == "back" || name == "state" || name == "log" || name == "quit" ||
               name == "help" || name == "solve") {
        // Help is the fallback of this chain, so a name added to the condition above but not here
        // would silently run as help.
        c = Of(name == "back"    ? Kind::Back
               : name == "state" ? Kind::State
               : name == "log"   ? Kind::Log
               : name == "quit"  ? Kind::Quit
               : name == "solve" ? Kind::Solve
                                 : Kind::Help);
        if (args != 0) return "usage: " + name + " (no arguments)";
    } else if (name == "key") {
        c = Of(Kind::Key);
        const auto key = args == 1 ? ParseKeyName(words[1]) : std::nullopt;
        if (!key)
            return std::string(
                "usage: key [shift+]up|down|left|right|tab|enter|space|escape|f12|A-Z");
        c.key = key->key;
        c.shift = key->shift;
    } else if (name == "focus") {
        c = Of(Kind::Focus);
        if (args != 1 || (words[1] != "lost" && words[1] != "gained"))
            return std::string("usage: focus lost|gained");
        c.gained = words[1] == "gained";
    } else if (name == "clock") {
        if (args == 2 && words[1] == "set") {
            c = Of(Kind::ClockSet);
            // The time is kept as text and not checked here; the driver's clock judges it when the
            // command runs, and a bad one fails there.
            c.text = words[2];
        } else if (args == 2 && words[1] == "add") {
            c = Of(Kind::ClockAdd);
            if (!ParseNumber(words[2], c.seconds)) return std::string("usage: clock add SECONDS");
        } else {
            return std::string("usage: clock set ISO | clock add SECONDS");
        }
    } else if (name == "bot") {
        c = Of(Kind::Bot);
        // A plain bot leaves moves at -1, for no limit, while bot 0 is valid and makes no move. A
        // typed negative number is refused, so -1 can only come from the default.
        if (args > 1 || (args == 1 && (!ParseNumber(words[1], c.moves) || c.moves < 0)))
            return std::string("usage: bot [N] (N moves, 0 or more; default: to the level's end)");
    } else if (name == "prefs" && args == 0) {
        c = Of(Kind::Prefs);
    } else if (name == "prefs") {
        c = Of(Kind::PrefsSet);
        // At least one argument is certain here because the branch before took the case of none,
        // so words[1] can be read before the count is checked.
        if (words[1] != "set" || args != 4)
            return std::string("usage: prefs set KEY int|float|string VALUE");
        c.text = words[2];
        // The text is kept for all three types, but the driver writes it only for string; int and
        // float use the parsed fields. An int must fit 32 bits, so 3000000000 is refused.
        c.value = words[4];
        const std::string& type = words[3];
        if (type == "int") {
            if (!ParseNumber(c.value, c.intValue)) return "not an integer: '" + c.value + "'";
            c.prefType = DriverCommand::PrefType::Int;
        } else if (type == "float") {
            if (!ParseNumber(c.value, c.floatValue)) return "not a number: '" + c.value + "'";
            c.prefType = DriverCommand::PrefType::Float;
        } else if (type == "string") {
            c.prefType = DriverCommand::PrefType::String;
        } else {
            return std::string("type must be int, float or string");
        }
    } else if (name == "resize") {
        c = Of(Kind::Resize);
        int width = 0, height = 0;
        std::array<float, 4> insets{};
        // Only two or six arguments pass, which also bounds the loop below: with two it does not
        // run, with six it fills exactly the four insets.
        bool read = (args == 2 || args == 6) && ParseNumber(words[1], width) &&
                    ParseNumber(words[2], height) && Options::UsableScreenSide(width) &&
                    Options::UsableScreenSide(height);
        for (size_t i = 0; read && i + 3 < words.size(); ++i)
            read = ParseNumber(words[i + 3], insets[i]) && insets[i] >= 0;
        // Top plus bottom must leave some height, and right plus left some width. With 100 at the
        // top and 50 at the bottom, the height has to be more than 150.
        if (read) read = insets[0] + insets[2] < height && insets[1] + insets[3] < width;
        if (!read)
            return "usage: resize W H [TOP RIGHT BOTTOM LEFT] (pixels, W and H " +
                   std::to_string(Options::kSmallestScreen) + " to " +
                   std::to_string(Options::kLargestScreen) + ", insets inside the screen)";
        c.x = static_cast<float>(width);
        c.y = static_cast<float>(height);
        c.insets = {insets[0], insets[1], insets[2], insets[3]};
    } else if (name == "screenshot") {
        c = Of(Kind::Screenshot);
        if (args != 1) return std::string("usage: screenshot FILE");
        c.text = words[1];
    } else {
        // The name is echoed as typed and may hold invalid UTF-8; DriverAnswerLine replaces such
        // bytes when the answer is written.
        return "unknown command '" + name + "' (try help)";
    }
    return c;
}

std::optional<engine::KeyPress> ParseKeyName(std::string_view name) {
    std::string word;
    for (char ch : name)
        word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    engine::KeyPress press;
    constexpr std::string_view kShift = "shift+";
    // The prefix is removed once, after lowercasing, so Shift+Tab works, while shift+ alone leaves
    // an empty word that matches nothing.
    if (word.starts_with(kShift)) {
        press.shift = true;
        word.erase(0, kShift.size());
    }
    // The name escape gives the same key as the back command, so both reach the game as Key::Back.
    static constexpr std::pair<std::string_view, engine::Key> kNamed[] = {
        {"up", engine::Key::Up},         {"down", engine::Key::Down},
        {"left", engine::Key::Left},     {"right", engine::Key::Right},
        {"tab", engine::Key::Tab},       {"enter", engine::Key::Enter},
        {"space", engine::Key::Space},   {"escape", engine::Key::Back},
        {"f12", engine::Key::DebugTools}};
    for (const auto& [keyName, key] : kNamed)
        if (word == keyName) {
            press.key = key;
            return press;
        }
    // Tried after the named keys, and only for a single character; one that LetterKey maps to
    // Other is refused instead of being sent as an unknown key.
    if (word.size() == 1 && engine::LetterKey(word[0]) != engine::Key::Other) {
        press.key = engine::LetterKey(word[0]);
        return press;
    }
    return std::nullopt;
}

Json DriverOk() {
    // The ordered JSON type keeps insertion order, so ok comes first in the line and fields added
    // later follow it.
    return Json{{"ok", true}};
}

Json DriverFail(std::string error) {
    return Json{{"ok", false}, {"error", std::move(error)}};
}

std::string DriverAnswerLine(const Json& answer) {
    // An indent of -1 writes everything on one line, and newlines inside strings are escaped.
    // Without the replace handler, dump would throw on invalid UTF-8 and the command would get no
    // answer.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DriverCommandHelp() {
    const std::string maxStep = std::to_string(DriverLimits::kMaxStepFrames);
    // Converted to long first, because to_string of a double would print 3600.000000.
    const std::string maxWait = std::to_string(static_cast<long>(DriverLimits::kMaxWaitSeconds));
    const std::string patience = std::to_string(DriverLimits::kBotPatienceFrames);
    const std::string solveNodes = std::to_string(DriverLimits::kSolveNodes);
    // The raw text is cut wherever a limit is inserted, so the help follows the constants when
    // they change. A closing bracket ends a piece only when a quote follows it directly, so the
    // brackets within the text are printed as they are.
    return R"(Headless commands (one a line; each answers one line of JSON, {"ok":false,"error":...}
when it cannot run; no command runs without a bound):
  step N                run N frames of 1/60 s (N at most )" +
           maxStep + R"(, an hour of game time)
  wait S                run frames until S seconds have passed (at most )" +
           maxWait + R"()
  tap X Y               touch down at screen pixel (X, Y), lift on the next frame
  touch PHASE X Y       one frame with the first finger in PHASE
                        (began, moved, stationary, ended, cancelled)
  hover X Y | none      one frame with the mouse pointer resting at screen pixel (X, Y),
                        as the window's hover; it stays until moved, a press, or none
  press NAME            tap the centre of the visible button NAME a tap would reach
  back                  the device back key
  key [shift+]NAME      one frame with a key pressed: up, down, left, right, tab,
                        enter, space, escape, f12 or a letter
  focus lost|gained     application focus change
  clock set ISO         set the device clock
  clock add SECONDS     move the device clock
  bot [N]               in Play: the greedy bot plays the level to its end, or N moves;
                        answers the moves made, the boosters among them, picks no
                        tap could reach, and the game state after them; gives up with an
                        error when )" +
           patience + R"( frames pass without the board, the tray or the state changing
  solve                 whether the level can still be won from here without boosters:
                        "verdict" won (with the winning "picks" in order: tile, picture
                        and the screen centre to tap), lost, or unknown when the search
                        spent its bound of )" +
           solveNodes + R"( picks
  state                 the game's state as one JSON object
  prefs                 every stored preference value
  prefs set KEY T VALUE write one preference (T: int, float or string)
  log                   log lines since the last log command
  screenshot FILE       write a PNG of the current frame (needs --render)
  resize W H [T R B L]  the screen becomes W x H pixels, as a resized window or a turned
                        phone, with its edges covered T, R, B and L pixels deep (a notch,
                        a home indicator; default none); then one frame runs
  quit                  exit as a normal quit (so does the end of input, SIGTERM or SIGINT)
)";
}

}  // namespace tessera
