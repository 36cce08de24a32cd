/*
 * Carries out parsed commands on the running game, largely by feeding it input and stepping its
 * frames. Execute parses a line and passes the command to Run, which starts from an ok answer and
 * then adds fields, swaps in a helper's answer or returns a failure early. PlayBot repeats a cycle
 * of choosing a move, making it through Tap or a LevelManager call and letting Settle run until
 * movement stops; it compares Progress before and after to notice a standstill. Solve reads the
 * level without stepping a frame.
 */
#include "app/Driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/App.h"
#include "app/DriverState.h"
#include "app/TerminationSignal.h"
#include "board/GameBot.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "rules/Solver.h"

namespace tessera {

namespace {

using Json = nlohmann::ordered_json;
using Kind = DriverCommand::Kind;

// What a bot move changes when it gets anywhere: the state, the board, the tray, the stocks.
std::array<long, 4> Progress(const LevelManager& levels) {
    // The three stocks are summed, so a booster that spends an item counts as a change even when
    // the state and the two tile counts come out the same.
    const TileTray* tray = levels.tray.Get();
    const LevelModel& rules = levels.Rules();
    return {static_cast<long>(GameManager::State()),
            static_cast<long>(rules.Board().BoardList().size()),
            tray ? static_cast<long>(rules.Tray().Count()) : 0L,
            long{ConfigStatistic::Hint()} + ConfigStatistic::Undo() + ConfigStatistic::Refresh()};
}

}  // namespace

// Once termination is requested this returns 0 at once, so a loop that waits for its count to grow
// must test the request itself, as Settle does.
long Driver::RunFrames(long frames) {
    long run = 0;
    for (; run < frames && !TerminationRequested(); ++run) app_.StepFrame();
    return run;
}

// Rounds up to whole frames of 1/60 s: 1.5 s gives 90 and 0.01 s gives 1. Subtracting 1e-9 keeps a
// rounding error from adding a frame, so 38.0000000001 stays 38 instead of becoming 39.
long Driver::FramesFor(double seconds, long most) {
    // Compared as a double first: a huge or odd duration must not overflow the conversion.
    const double frames = std::ceil(seconds * 60.0 - 1e-9);
    // The negated test also catches NaN, which fails every comparison; zero and negative durations
    // end here too.
    if (!(frames > 0)) return 0;
    return frames >= static_cast<double>(most) ? most : static_cast<long>(frames);
}

// Press and lift go into two separate frames, so the game sees the finger down for one of them.
// PlayBot counts these two frames by hand. The answer is ok whether or not anything lay under the
// point.
Json Driver::Tap(float x, float y) {
    app_.StepFrame([&](engine::Input& input) {
        input.Pointer(0, engine::TouchPhase::Began, {x, y});
    });
    app_.StepFrame([&](engine::Input& input) {
        input.Pointer(0, engine::TouchPhase::Ended, {x, y});
    });
    return DriverOk();
}

long Driver::Settle() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return 0;
    const TileTray* tray = levels->tray.Get();
    // The tray's own durations set the first wait, with two spare frames added. With the 0.6 s
    // used when there is no tray, that is 0.6333 s, or 38 frames.
    const double flight = tray ? double(tray->tileMoveDuration) + tray->tileDisappearDuration : 0.6;
    constexpr long kPatience = DriverLimits::kBotPatienceFrames;
    long frames = RunFrames(FramesFor(flight + 2.0 / 60, kPatience));
    // The tile lists are fetched again on each test, because the frames run in between may change
    // which tiles are on the board and in the tray.
    auto moving = [&] {
        const auto busy = [](const Tile* t) { return t->doSomething; };
        const std::vector<Tile*> board = levels->Tiles();
        const std::vector<Tile*> trayTiles = tray ? tray->Tiles() : std::vector<Tile*>{};
        return levels->isDoAcction || std::any_of(board.begin(), board.end(), busy) ||
               std::any_of(trayTiles.begin(), trayTiles.end(), busy);
    };
    // Booster moves and their settle delay (real time) take longer than a flight.
    while (frames < kPatience && moving() && !TerminationRequested()) frames += RunFrames(1);
    return frames;
}

Json Driver::PlayBot(long limit) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || GameManager::State() != GameState::Play)
        return DriverFail("bot plays only in Play, the game is in " +
                          std::string(ToString(GameManager::State())));
    // The seed advances only after the Play check above, so a refused command uses none up, and
    // the same series of bot commands gets the same seeds in every run.
    GameBot bot(botSeed_++);
    long moves = 0, untappable = 0, boostersUsed = 0, stalled = 0;
    bool boosters = true;
    while (GameManager::State() == GameState::Play && (limit < 0 || moves < limit) &&
           !TerminationRequested()) {
        // Taken before the move is chosen and made, so that the comparison after Settle covers
        // everything the move changed.
        const auto before = Progress(*levels);
        const GameBot::Move move = bot.Next(*levels, boosters);
        // A bot with no move left ends the loop without an error: the answer is ok and its state
        // field shows where the game stands.
        if (move.action == GameBot::Action::None) break;
        long frames = 0;
        if (move.action == GameBot::Action::Pick) {
            // A player taps the visible part of a tile: the centre first, then nearer its
            // corners, where the HUD or a sliding board may leave the centre covered.
            Tile* tile = move.tile.Get();
            if (!tile) break;
            const std::array<float, 4> r = TileScreenRect(*tile);
            // Fractions of the tile's width and height, added to its top left corner. A rectangle
            // at (100, 200) of 50 by 60 pixels gets its first tap at (125, 230) and its fourth at
            // (110, 248).
            constexpr std::array<std::array<float, 2>, 5> kSpots{
                {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}};
            // The tile is asked for again after every tap: a tap may end its use.
            auto waiting = [&] {
                tile = move.tile.Get();
                return tile && !tile->onTray && GameManager::State() == GameState::Play;
            };
            // At most five taps, ten frames in all. The loop stops as soon as the tile is on the
            // tray, gone, or the game has left Play, so no further tap lands on whatever took its
            // place.
            for (const auto& spot : kSpots) {
                if (!waiting()) break;
                Tap(r[0] + r[2] * spot[0], r[1] + r[3] * spot[1]);
                frames += 2;
            }
            // Untouchable from the screen: picked the way a tap would, and counted.
            if (waiting()) {
                // The call to waiting() just before has refreshed the tile pointer, so the one
                // passed here is current and not null.
                LevelManager::PickTile(tile, false);
                ++untappable;
            }
            // A pick changes the position, so boosters are offered to the bot again even if the
            // last one did nothing.
            boosters = true;
        } else {
            // Points at the getter of the stock this booster draws on, so the same reading can be
            // made before and after its use.
            int (*stock)() = move.action == GameBot::Action::Hint      ? &ConfigStatistic::Hint
                             : move.action == GameBot::Action::Refresh ? &ConfigStatistic::Refresh
                                                                       : &ConfigStatistic::Undo;
            const int had = stock();
            if (move.action == GameBot::Action::Hint) LevelManager::UseHint();
            if (move.action == GameBot::Action::Refresh) LevelManager::UseRefresh();
            // The stock is read right after the call, before any frame runs, so a booster counts
            // as run only if it has spent its item by then.
            if (move.action == GameBot::Action::Undo) LevelManager::UseUndo();
            // A booster that did not run is not tried again before the next pick.
            boosters = stock() < had;
            boostersUsed += boosters ? 1 : 0;
        }
        ++moves;
        frames += Settle();
        // At least one frame is charged for each fruitless move, so the total grows and the loop
        // ends even when Settle ran none. At 48 frames a move, ten for taps and 38 for settling,
        // the thirteenth fruitless move in a row reaches 624 and passes the limit of 600.
        stalled = Progress(*levels) == before ? stalled + std::max(frames, 1L) : 0;
        if (stalled >= DriverLimits::kBotPatienceFrames) {
            Json answer = DriverFail(
                "bot gave up: " + std::to_string(stalled) +
                " frames without the board, the tray or the game state changing, after " +
                std::to_string(moves) + " moves");
            answer["moves"] = moves;
            answer["state"] = ToString(GameManager::State());
            return answer;
        }
    }
    // The end of a level passes through a short wait before its screen.
    for (int i = 0; i < 600 && GameManager::State() == GameState::WaitTo; ++i) RunFrames(1);
    Json answer = DriverOk();
    answer["moves"] = moves;
    answer["untappable"] = untappable;
    answer["boosters"] = boostersUsed;
    answer["state"] = ToString(GameManager::State());
    return answer;
}

Json Driver::Solve() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || levels->tileViews.empty())
        return DriverFail("solve needs a level, the game is in " +
                          std::string(ToString(GameManager::State())));
    // The search starts from the rules model, not from the tile views, so it works on the level's
    // logical position.
    Solver solver(Solver::Position::Of(levels->Rules()));
    const Solver::Verdict verdict = solver.Run(DriverLimits::kSolveNodes);
    Json answer = DriverOk();
    answer["verdict"] = verdict == Solver::Verdict::Won    ? "won"
                        : verdict == Solver::Verdict::Lost ? "lost"
                                                           : "unknown";
    // Made an array explicitly: a default Json is null, and an empty line of picks would then
    // print as null instead of [].
    Json picks = Json::array();
    for (int index : solver.Line()) {
        Json pick{{"tile", index}, {"id", levels->Rules().Board().Tile(index).id}};
        // A tile without a view keeps its index and id in the list but gets no x and y, so a
        // caller must not rely on the coordinates being there.
        if (const Tile* tile = levels->TileOf(index)) {
            const std::array<float, 4> r = TileScreenRect(*tile);
            pick["x"] = r[0] + r[2] / 2;
            pick["y"] = r[1] + r[3] / 2;
        }
        picks.push_back(std::move(pick));
    }
    answer["picks"] = std::move(picks);
    answer["nodes"] = solver.Nodes();
    return answer;
}

std::string Driver::Execute(std::string_view line) {
    auto parsed = ParseDriverCommand(line);
    if (auto* error = std::get_if<std::string>(&parsed))
        return DriverAnswerLine(DriverFail(*error));
    return DriverAnswerLine(Run(std::get<DriverCommand>(parsed)));
}

// Several cases return a failure directly from inside the switch; the others fall through to the
// common return with whatever they made of the ok answer.
Json Driver::Run(const DriverCommand& c) {
    auto& engine = app_.GetEngine();
    Json answer = DriverOk();
    switch (c.kind) {
        case Kind::Step:
            answer["frames"] = RunFrames(c.frames);
            break;
        case Kind::Wait:
            // The limit on seconds is the limit on frames divided by 60, so the longest wait, 3600
            // s, is exactly 216,000 frames.
            RunFrames(FramesFor(c.seconds, DriverLimits::kMaxStepFrames));
            break;
        case Kind::Tap:
            answer = Tap(c.x, c.y);
            break;
        case Kind::Touch:
            // One phase in one frame: a drag is built from several commands, began, then moved,
            // then ended, and the finger stays down between them.
            app_.StepFrame([&](engine::Input& input) { input.Pointer(0, c.phase, {c.x, c.y}); });
            break;
        case Kind::Hover:
            app_.StepFrame([&](engine::Input& input) {
                input.SetHover(c.away ? std::nullopt : std::optional(engine::Vec2{c.x, c.y}));
            });
            break;
        case Kind::Press: {
            // The button's centre goes through Tap, so a press takes the same input path and the
            // same two frames as a tap at that pixel.
            const auto target = engine.ui.FindButton(c.text);
            if (!target)
                return DriverFail("no visible button named '" + c.text + "' a tap would reach");
            answer = Tap(target->screenCentre.x, target->screenCentre.y);
            break;
        }
        case Kind::Back:
            app_.StepFrame([](engine::Input& input) { input.PressKey(engine::Key::Back); });
            break;
        case Kind::Key:
            app_.StepFrame([&](engine::Input& input) { input.PressKey(c.key, c.shift); });
            break;
        case Kind::Focus:
            // The frame after the change lets the game react to it before the answer is given.
            engine.SetFocus(c.gained);
            app_.StepFrame();
            break;
        case Kind::ClockSet:
        case Kind::ClockAdd:
            // Both clock commands share this case so that either one answers with the resulting
            // time.
            if (c.kind == Kind::ClockAdd)
                engine.clock.Add(c.seconds);
            else if (!engine.clock.Set(c.text))
                return DriverFail("clock set needs ISO-8601 local time with offset, got '" +
                                  c.text + "'");
            answer["now"] = engine.clock.Now().ToIso8601(engine.clock.UtcOffsetMinutes());
            break;
        case Kind::Bot:
            answer = PlayBot(c.moves);
            break;
        case Kind::Solve:
            answer = Solve();
            break;
        case Kind::State: {
            // Kept in a named variable because items() only refers to the object it walks; a
            // temporary could be destroyed before the loop ran.
            const Json state = State();
            for (const auto& [key, value] : state.items()) answer[key] = value;
            break;
        }
        case Kind::PrefsSet: {
            // Writes the real store, for tests and tuning.
            bool written = false;
            if (c.prefType == DriverCommand::PrefType::Int)
                written = engine.prefs.SetInt(c.text, c.intValue);
            else if (c.prefType == DriverCommand::PrefType::Float)
                written = engine.prefs.SetFloat(c.text, c.floatValue);
            else
                written = engine.prefs.SetString(c.text, c.value);
            if (!written) return DriverFail("the preference store refused the write (see log)");
            break;
        }
        case Kind::Prefs: {
            Json prefs = Json::object();
            // Each stored value is a variant; visiting it writes the JSON value of its own type,
            // so a number stays a number and is not turned into text.
            for (const auto& [key, value] : engine.prefs.All())
                std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
            answer["prefs"] = std::move(prefs);
            break;
        }
        case Kind::Log:
            answer["lines"] = app_.GetLog().TakeRecent();
            break;
        case Kind::Screenshot: {
            if (!app_.Renders()) return DriverFail("screenshot needs --render");
            auto& renderer = engine.renderer;
            // Draws the scene as it stands without stepping the game, so taking a picture moves
            // nothing on. The picture is saved before EndFrame, and EndFrame runs before the
            // result is checked, so a failed save still closes the frame it opened.
            renderer.BeginFrame(engine::Color{0, 0, 0, 1});
            engine.DrawScene();
            const bool saved = renderer.SaveScreenshot(c.text);
            renderer.EndFrame();
            if (!saved) return DriverFail("could not write " + c.text);
            answer["file"] = c.text;
            break;
        }
        case Kind::Resize:
            // The parser stored whole pixel counts in the float fields x and y, hence the casts
            // back to int.
            if (!app_.ResizeScreen(static_cast<int>(c.x), static_cast<int>(c.y), c.insets))
                return DriverFail(
                    "resize needs the headless game: a window's size is the "
                    "player's");
            app_.StepFrame();
            break;
        case Kind::Quit:
            app_.Quit();
            break;
        case Kind::Help:
            answer["help"] = HelpText();
            break;
    }
    return answer;
}

nlohmann::ordered_json Driver::State() {
    return DriverState(app_);
}

}  // namespace tessera
