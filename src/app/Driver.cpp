#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/App.h"
#include "app/DriverState.h"
#include "board/GameBot.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "engine/platform/headless/HeadlessAudio.h"

namespace tessera {

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

Json Ok() {
    return Json{{"ok", true}};
}
Json Fail(std::string error) {
    return Json{{"ok", false}, {"error", std::move(error)}};
}

std::optional<engine::TouchPhase> ParsePhase(const std::string& word) {
    if (word == "began") return engine::TouchPhase::Began;
    if (word == "moved") return engine::TouchPhase::Moved;
    if (word == "stationary") return engine::TouchPhase::Stationary;
    if (word == "ended") return engine::TouchPhase::Ended;
    if (word == "cancelled" || word == "canceled") return engine::TouchPhase::Canceled;
    return std::nullopt;
}

}  // namespace

void Driver::RunFramesFor(double seconds) {
    const auto frames = static_cast<long>(std::ceil(seconds * 60.0 - 1e-9));
    for (long i = 0; i < frames; ++i) app_.StepFrame();
}

Json Driver::Tap(float x, float y) {
    app_.StepFrame([&](engine::Input& input) {
        input.Pointer(0, engine::TouchPhase::Began, {x, y});
    });
    app_.StepFrame([&](engine::Input& input) {
        input.Pointer(0, engine::TouchPhase::Ended, {x, y});
    });
    return Ok();
}

void Driver::Settle() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const TileTray* tray = levels->tray.Get();
    const float flight = tray ? tray->tileMoveDuration + tray->tileDisappearDuration : 0.6f;
    RunFramesFor(flight + 2.0 / 60);
    auto moving = [&] {
        const auto busy = [](const Tile* t) { return t->doSomething; };
        return levels->isDoAcction ||
               std::any_of(levels->tiles.begin(), levels->tiles.end(), busy) ||
               (tray && std::any_of(tray->tiles.begin(), tray->tiles.end(), busy));
    };
    // Booster moves and their settle delay (real time) take longer than a flight; ten seconds
    // at most.
    for (int i = 0; i < 600 && moving(); ++i) app_.StepFrame();
}

Json Driver::PlayBot(long limit) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || GameManager::State() != GameState::Play)
        return Fail("bot plays only in Play, the game is in " +
                    std::string(ToString(GameManager::State())));
    GameBot bot(botSeed_++);
    long moves = 0, untappable = 0, boostersUsed = 0;
    bool boosters = true;
    while (GameManager::State() == GameState::Play && (limit < 0 || moves < limit)) {
        const GameBot::Move move = bot.Next(*levels, boosters);
        if (move.action == GameBot::Action::None) break;
        if (move.action == GameBot::Action::Pick) {
            // A player taps the visible part of a tile: the centre first, then nearer its
            // corners, where the HUD or a sliding board may leave the centre covered.
            const std::array<float, 4> r = TileScreenRect(*move.tile);
            constexpr std::array<std::array<float, 2>, 5> kSpots{
                {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}};
            for (const auto& spot : kSpots) {
                if (move.tile->onTray || GameManager::State() != GameState::Play) break;
                Tap(r[0] + r[2] * spot[0], r[1] + r[3] * spot[1]);
            }
            // Untouchable from the screen: picked the way a tap would, and counted.
            if (!move.tile->onTray && GameManager::State() == GameState::Play) {
                LevelManager::PickTile(move.tile, false);
                ++untappable;
            }
            boosters = true;
        } else {
            int (*stock)() = move.action == GameBot::Action::Hint      ? &ConfigStatistic::Hint
                             : move.action == GameBot::Action::Refresh ? &ConfigStatistic::Refresh
                                                                       : &ConfigStatistic::Undo;
            const int before = stock();
            if (move.action == GameBot::Action::Hint) LevelManager::UseHint();
            if (move.action == GameBot::Action::Refresh) LevelManager::UseRefresh();
            if (move.action == GameBot::Action::Undo) LevelManager::UseUndo();
            // A booster that did not run is not tried again before the next pick.
            boosters = stock() < before;
            boostersUsed += boosters ? 1 : 0;
        }
        ++moves;
        Settle();
    }
    // The end of a level passes through a short wait before its screen.
    for (int i = 0; i < 600 && GameManager::State() == GameState::WaitTo; ++i) app_.StepFrame();
    Json answer = Ok();
    answer["moves"] = moves;
    answer["untappable"] = untappable;
    answer["boosters"] = boostersUsed;
    answer["state"] = ToString(GameManager::State());
    return answer;
}

std::string Driver::Execute(std::string_view line) {
    const auto words = Split(line);
    if (words.empty()) return Fail("empty command").dump();
    const std::string& command = words[0];
    const size_t args = words.size() - 1;
    auto& engine = app_.GetEngine();
    Json answer;

    if (command == "step") {
        long frames = 0;
        if (args != 1 || !ParseNumber(words[1], frames) || frames < 0 || frames > 10'000'000)
            return Fail("usage: step N (0 to 10000000 frames)").dump();
        for (long i = 0; i < frames; ++i) app_.StepFrame();
        answer = Ok();
        answer["frames"] = frames;
    } else if (command == "wait") {
        double seconds = 0;
        if (args != 1 || !ParseNumber(words[1], seconds) || !(seconds >= 0) || seconds > 100'000)
            return Fail("usage: wait S (0 to 100000 seconds)").dump();
        RunFramesFor(seconds);
        answer = Ok();
    } else if (command == "tap") {
        float x = 0, y = 0;
        if (args != 2 || !ParseNumber(words[1], x) || !ParseNumber(words[2], y))
            return Fail("usage: tap X Y").dump();
        answer = Tap(x, y);
    } else if (command == "touch") {
        float x = 0, y = 0;
        const auto phase = args == 3 ? ParsePhase(words[1]) : std::nullopt;
        if (!phase || !ParseNumber(words[2], x) || !ParseNumber(words[3], y))
            return Fail("usage: touch began|moved|stationary|ended|cancelled X Y").dump();
        app_.StepFrame([&](engine::Input& input) { input.Pointer(0, *phase, {x, y}); });
        answer = Ok();
    } else if (command == "press") {
        if (args != 1) return Fail("usage: press NAME").dump();
        const auto target = engine.ui.FindButton(words[1]);
        if (!target) return Fail("no visible, interactable button named '" + words[1] + "'").dump();
        answer = Tap(target->screenCentre.x, target->screenCentre.y);
    } else if (command == "back") {
        app_.StepFrame([](engine::Input& input) { input.PressKey(engine::Key::Back); });
        answer = Ok();
    } else if (command == "focus") {
        if (args != 1 || (words[1] != "lost" && words[1] != "gained"))
            return Fail("usage: focus lost|gained").dump();
        engine.SetFocus(words[1] == "gained");
        app_.StepFrame();
        answer = Ok();
    } else if (command == "clock") {
        if (args == 2 && words[1] == "set") {
            if (!engine.clock.Set(words[2]))
                return Fail("clock set needs ISO-8601 local time with offset, got '" + words[2] +
                            "'")
                    .dump();
        } else if (args == 2 && words[1] == "add") {
            double seconds = 0;
            if (!ParseNumber(words[2], seconds) || !std::isfinite(seconds))
                return Fail("usage: clock add SECONDS").dump();
            engine.clock.Add(seconds);
        } else {
            return Fail("usage: clock set ISO | clock add SECONDS").dump();
        }
        answer = Ok();
        answer["now"] = engine.clock.Now().ToIso8601(engine.clock.UtcOffsetMinutes());
    } else if (command == "bot") {
        long limit = -1;
        if (args > 1 || (args == 1 && (!ParseNumber(words[1], limit) || limit < 0)))
            return Fail("usage: bot [N] (N moves, 0 or more; default: to the level's end)").dump();
        answer = PlayBot(limit);
    } else if (command == "state") {
        answer = Ok();
        const Json state = State();
        for (const auto& [key, value] : state.items()) answer[key] = value;
    } else if (command == "prefs" && args >= 1) {
        // prefs set KEY int|float|string VALUE: writes the real store, for tests and tuning.
        if (words[1] != "set" || args != 4)
            return Fail("usage: prefs set KEY int|float|string VALUE").dump();
        const std::string& key = words[2];
        const std::string& type = words[3];
        const std::string& text = words[4];
        bool written = false;
        if (type == "int") {
            int32_t value = 0;
            if (!ParseNumber(text, value)) return Fail("not an integer: '" + text + "'").dump();
            written = engine.prefs.SetInt(key, value);
        } else if (type == "float") {
            float value = 0;
            if (!ParseNumber(text, value)) return Fail("not a number: '" + text + "'").dump();
            written = engine.prefs.SetFloat(key, value);
        } else if (type == "string") {
            written = engine.prefs.SetString(key, text);
        } else {
            return Fail("type must be int, float or string").dump();
        }
        if (!written) return Fail("the preference store refused the write (see log)").dump();
        answer = Ok();
    } else if (command == "prefs") {
        Json prefs = Json::object();
        for (const auto& [key, value] : engine.prefs.All())
            std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
        answer = Ok();
        answer["prefs"] = std::move(prefs);
    } else if (command == "log") {
        answer = Ok();
        answer["lines"] = app_.GetLog().TakeRecent();
    } else if (command == "screenshot") {
        if (args != 1) return Fail("usage: screenshot FILE").dump();
        if (!app_.Renders()) return Fail("screenshot needs --render").dump();
        auto& renderer = engine.renderer;
        renderer.BeginFrame(engine::Color{0, 0, 0, 1});
        engine.DrawScene();
        const bool saved = renderer.SaveScreenshot(words[1]);
        renderer.EndFrame();
        if (!saved) return Fail("could not write " + words[1]).dump();
        answer = Ok();
        answer["file"] = words[1];
    } else if (command == "quit") {
        app_.Quit();
        answer = Ok();
    } else if (command == "help") {
        answer = Ok();
        answer["help"] = HelpText();
    } else {
        return Fail("unknown command '" + command + "' (try help)").dump();
    }
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::ordered_json Driver::State() {
    return DriverState(app_);
}

}  // namespace tessera
