/*
 * Plays by itself through the same pointer input a player uses, and times the frames around each
 * pick. The window loop calls BeforeFrame ahead of the engine's frame and AfterFrame once it has
 * run; both share the time of the last pick. SecondsUntilTap keeps the loop's sleep from
 * overshooting the next tap, and Report logs the samples gathered since the start.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/DriverState.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "core/GameManager.h"

namespace tessera {

namespace {
// How long after a pick its frames count as the flight's (the flight takes 0.4 s).
constexpr double kFlightSeconds = 0.45;

// Nearest-rank pick from a sorted copy, so the caller's samples keep their order. Four values at p
// 0.5 give 0.5 * 3 + 0.5 = 2, the third smallest; p 1 gives the largest.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}
}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, double interval, uint64_t seed)
    : engine_(engine), interval_(interval), bot_(seed) {}

void AutoPlayer::BeforeFrame(double now) {
    // A press lasts one frame: its release goes out on the next call, at the same point, before
    // another tap is considered.
    if (release_) {
        engine_.input.Pointer(0, engine::TouchPhase::Ended, *release_);
        release_.reset();
        return;
    }
    if (now < nextTap_) return;
    std::optional<engine::Vec2> at;
    if (GameManager::State() == GameState::MainMenu) {
        if (const auto play = engine_.ui.FindButton("playBtn")) at = play->screenCentre;
    } else if (GameManager::State() == GameState::Play) {
        if (LevelManager* levels = LevelManager::Instance()) {
            const GameBot::Move move = bot_.Next(*levels, false);
            if (Tile* tile = move.tile.Get(); move.action == GameBot::Action::Pick && tile) {
                const std::array<float, 4> r = TileScreenRect(*tile);
                at = engine::Vec2{r[0] + r[2] / 2, r[1] + r[3] / 2};
                pickedAt_ = now;
                firstTaken_ = false;
                ++picks_;
            }
        }
    }
    // With no target, nextTap_ stays put, so the search repeats on the next frame.
    if (!at) return;
    engine_.input.Pointer(0, engine::TouchPhase::Began, *at);
    release_ = at;
    nextTap_ = now + interval_;
}

void AutoPlayer::AfterFrame(double now) {
    if (pickedAt_) {
        // A frame after the flight (drawn once the game woke from its idle wait) is not one.
        const bool inFlight = now - *pickedAt_ <= kFlightSeconds;
        // The first frame measures delay from the pick, however late it comes; later ones measure
        // the gap since lastFrame_.
        if (!firstTaken_) {
            first_.push_back((now - *pickedAt_) * 1000);
            firstTaken_ = true;
        } else if (inFlight) {
            intervals_.push_back((now - lastFrame_) * 1000);
        }
        if (!inFlight) {
            pickedAt_.reset();
            if (picks_ % 10 == 0) Report();
        }
    }
    lastFrame_ = now;
}

double AutoPlayer::SecondsUntilTap(double now) const {
    // A held press needs a frame at once to be released.
    if (release_) return 0;
    const GameState state = GameManager::State();
    if (state != GameState::MainMenu && state != GameState::Play)
        return std::numeric_limits<double>::infinity();
    return std::max(0.0, nextTap_ - now);
}

void AutoPlayer::Report() {
    char line[256];
    std::snprintf(line, sizeof line,
                  "Autoplay: %d picks; first frame after a pick median %.1f ms, worst %.1f ms; "
                  "frame intervals while a tile flies: %zu, median %.1f ms, 95th percentile "
                  "%.1f ms, worst %.1f ms",
                  picks_, Percentile(first_, 0.5), Percentile(first_, 1), intervals_.size(),
                  Percentile(intervals_, 0.5), Percentile(intervals_, 0.95),
                  Percentile(intervals_, 1));
    engine_.log.Info(line);
}

}  // namespace tessera
