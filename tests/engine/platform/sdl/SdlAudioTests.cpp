#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavFixture.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace engine;
using engine::testing_support::StepLevel;

namespace {

const std::filesystem::path kCollect =
    std::filesystem::path(TESSERA_ASSETS_DIR) / "Sounds" / "Collect.wav";

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Plays the synthesized "Collect" chime at `volume` on the disk driver and returns the peak of
// what the device was given, as a fraction of full scale.
double PeakOfDiskOutput(const std::filesystem::path& file, float volume, Log& log) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    {
        SdlAudio audio(log);
        EXPECT_TRUE(audio.isOpen());
        EXPECT_EQ(audio.driver(), "disk");
        const auto clip = audio.LoadClip(kCollect);
        if (!clip) {
            ADD_FAILURE() << "cannot load " << kCollect;
            return 0;
        }
        EXPECT_NEAR(clip->length, 0.7, 0.01);
        const VoiceId voice = audio.Play(*clip, false, volume);
        EXPECT_EQ(audio.State(voice), VoiceState::Playing);
        // The disk driver consumes audio at the real rate, so the chime ends in about 0.7 s.
        const Uint64 deadline = SDL_GetTicks64() + 5000;
        while (audio.State(voice) != VoiceState::Stopped && SDL_GetTicks64() < deadline) {
            SDL_Delay(10);
        }
        EXPECT_EQ(audio.State(voice), VoiceState::Stopped) << "the one-shot should have ended";
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<int16_t>(
            static_cast<uint16_t>(static_cast<unsigned char>(bytes[i])) |
            static_cast<uint16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(sample / 32768.0));
    }
    return peak;
}

}  // namespace

TEST(SdlAudio, PlaysAClipIntoTheDeviceAtTheChannelVolume) {
    test::TempDir dir;
    Log log;
    log.SetEchoToStderr(false);
    const double full = PeakOfDiskOutput(dir.path() / "full.raw", 1.0f, log);
    const double half = PeakOfDiskOutput(dir.path() / "half.raw", 0.5f, log);
    const double muted = PeakOfDiskOutput(dir.path() / "muted.raw", 0.0f, log);
    // The chime peaks at -4 dBFS (0.63); the mixer passes it through at full volume.
    EXPECT_GT(full, 0.5);
    EXPECT_LT(full, 0.9);
    EXPECT_NEAR(half / full, 0.5, 0.05);
    EXPECT_EQ(muted, 0.0);
}

TEST(SdlAudio, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log log;
    log.SetEchoToStderr(false);
    {
        SdlAudio audio(log);
        EXPECT_TRUE(audio.isOpen());
        EXPECT_EQ(audio.driver(), "dummy");
        const auto clip = audio.LoadClip(kCollect);
        ASSERT_TRUE(clip);
        const VoiceId voice = audio.Play(*clip, true, 1);
        EXPECT_EQ(audio.State(voice), VoiceState::Playing);
        audio.Pause(voice);
        EXPECT_EQ(audio.State(voice), VoiceState::Paused);
        audio.Resume(voice);
        audio.Stop(voice);
        EXPECT_EQ(audio.State(voice), VoiceState::Stopped);
    }
    const auto lines = log.TakeRecent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("[warning]") == 0 &&
                                       l.find("dummy") != std::string::npos;
                            }),
              1);
    // The fallback leaves no trace: the next device opens on the driver asked for again.
    ScopedEnv disk("SDL_AUDIODRIVER", "disk");
    test::TempDir dir;
    ScopedEnv output("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").string());
    SdlAudio again(log);
    EXPECT_EQ(again.driver(), "disk");
}

TEST(SdlAudio, BadFilesAndStaleVoicesAreHarmless) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    Log log;
    log.SetEchoToStderr(false);
    SdlAudio audio(log);
    std::ofstream(dir.path() / "bad.wav") << "not a sound";
    EXPECT_FALSE(audio.LoadClip(dir.path() / "bad.wav"));
    EXPECT_FALSE(log.TakeRecent().empty());
    EXPECT_FALSE(audio.Play(AudioClip{.id = 7, .name = "unknown"}, false, 1));
    const auto clip = audio.LoadClip(testing_support::SilentWav(dir, "short.wav", 0.05, 44100));
    ASSERT_TRUE(clip);
    const VoiceId old = audio.Play(*clip, false, 1);
    audio.Stop(old);
    const VoiceId fresh = audio.Play(*clip, true, 1);
    audio.Stop(old);
    audio.Pause(old);
    EXPECT_EQ(audio.State(old), VoiceState::Stopped);
    EXPECT_EQ(audio.State(fresh), VoiceState::Playing);
    EXPECT_DOUBLE_EQ(audio.Position(old), 0);
}

// The music is streamed from its file. Once nothing can be heard (no effect sounding, the music
// paused or at volume 0) the device closes; voices go on by the clock and the device opens again
// for the first one that can be heard.
TEST(SdlAudio, ASilentDeviceClosesAndItsVoicesGoOnByTheClock) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    Log log;
    log.SetEchoToStderr(false);
    SdlAudio audio(log, 0);
    const auto music = audio.LoadClip(testing_support::SilentWav(dir, "music.wav", 8, 22050));
    const auto effect = audio.LoadClip(kCollect);
    ASSERT_TRUE(music && effect);
    EXPECT_NEAR(music->length, 8, 0.01);
    audio.Update(0);
    EXPECT_FALSE(audio.deviceOpen()) << "nothing plays yet";

    const VoiceId track = audio.Play(*music, true, 0);
    const VoiceId muted = audio.Play(*effect, false, 0);
    EXPECT_FALSE(audio.deviceOpen()) << "music and an effect at volume 0 are not heard";
    EXPECT_EQ(audio.State(track), VoiceState::Playing);
    EXPECT_EQ(audio.State(muted), VoiceState::Playing);
    EXPECT_EQ(audio.SecondsUntilUpdate(), std::numeric_limits<double>::infinity());
    SDL_Delay(800);
    EXPECT_EQ(audio.State(muted), VoiceState::Stopped) << "ended by its length, 0.7 s";
    EXPECT_GT(audio.Position(track), 0.75);

    const VoiceId chime = audio.Play(*effect, false, 1);
    EXPECT_TRUE(audio.deviceOpen()) << "an effect is heard";
    EXPECT_LT(audio.SecondsUntilUpdate(), 1.0) << "woken when the chime ends";
    audio.Stop(chime);
    audio.Update(0);
    EXPECT_FALSE(audio.deviceOpen());

    EXPECT_GT(audio.Position(track), 0.75) << "the chime left the muted music on the clock";
    audio.SetVolume(track, 1);
    EXPECT_TRUE(audio.deviceOpen()) << "the music is heard again";
    audio.Pause(track);
    audio.Update(0);
    EXPECT_TRUE(audio.deviceOpen()) << "paused music keeps its exact place on the device";
    EXPECT_EQ(audio.State(track), VoiceState::Paused);
    const double held = audio.Position(track);
    SDL_Delay(50);
    EXPECT_DOUBLE_EQ(audio.Position(track), held);
    audio.SetVolume(track, 0);
    audio.Update(0);
    EXPECT_FALSE(audio.deviceOpen()) << "paused at volume 0";
    audio.SetVolume(track, 1);
    EXPECT_FALSE(audio.deviceOpen()) << "paused, it is still not heard";
    EXPECT_DOUBLE_EQ(audio.Position(track), held);
    audio.Resume(track);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.State(track), VoiceState::Playing);
    // Playing it again restarts the same stream; stopping ends it.
    const VoiceId again = audio.Play(*music, true, 1);
    EXPECT_EQ(audio.State(track), VoiceState::Stopped);
    EXPECT_EQ(audio.State(again), VoiceState::Playing);
    audio.Stop(again);
    EXPECT_EQ(audio.State(again), VoiceState::Stopped);
}

// A device that waits before closing: picks a second apart keep it open.
TEST(SdlAudio, TheDeviceClosesOnlyAfterItsRest) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Log log;
    log.SetEchoToStderr(false);
    SdlAudio audio(log, 0.3);
    audio.Update(0);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_GT(audio.SecondsUntilUpdate(), 0.2);
    EXPECT_LE(audio.SecondsUntilUpdate(), 0.3);
    SDL_Delay(350);
    audio.Update(0);
    EXPECT_FALSE(audio.deviceOpen());
}

namespace {

// What the disk driver was given after the device last opened, as 16-bit samples (the mix is
// mono), while `run` drives the backend (which it gets with a rest of 0).
std::vector<int> DiskOutput(const std::filesystem::path& file,
                            const std::function<void(SdlAudio&)>& run) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    Log log;
    log.SetEchoToStderr(false);
    {
        SdlAudio audio(log, 0);
        run(audio);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        samples.push_back(static_cast<int16_t>(
            static_cast<uint16_t>(static_cast<unsigned char>(bytes[i])) |
            static_cast<uint16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return samples;
}

size_t FirstSound(const std::vector<int>& frames) {
    return static_cast<size_t>(
        std::find_if(frames.begin(), frames.end(), [](int v) { return v != 0; }) - frames.begin());
}

void WaitFor(SdlAudio& audio, VoiceId voice) {
    const Uint64 deadline = SDL_GetTicks64() + 5000;
    while (audio.State(voice) != VoiceState::Stopped && SDL_GetTicks64() < deadline) SDL_Delay(10);
}

}  // namespace

// The first sound after the device rested is heard whole, as on a device open all along, and a
// sound raised from volume 0 is heard from where its clock has gone on to (the mixer seeks its
// stream only to a whole second; the clock follows).
TEST(SdlAudio, TheDeviceReopensWithoutClippingAndTheMusicInPlace) {
    test::TempDir dir;
    const auto chimeFrom = [&](const char* name, bool rested) {
        const std::vector<int> out = DiskOutput(dir.path() / name, [&](SdlAudio& audio) {
            const auto clip = audio.LoadClip(kCollect);
            ASSERT_TRUE(clip);
            if (rested) audio.Update(0);
            ASSERT_EQ(audio.deviceOpen(), !rested);
            WaitFor(audio, audio.Play(*clip, false, 1));
        });
        const size_t first = FirstSound(out);
        return std::vector<int>(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    };
    std::vector<int> open = chimeFrom("open.raw", false);
    std::vector<int> rested = chimeFrom("rested.raw", true);
    ASSERT_GT(open.size(), 20000u);
    const size_t chime = open.size() - 4096;  // what both runs hold before the device closes
    ASSERT_GT(rested.size(), chime);
    open.resize(chime);
    rested.resize(chime);
    EXPECT_EQ(rested, open) << "the chime from a rested device is the chime, from its start";

    // A streamed track and a decoded clip, each started at volume 0 and heard a while later.
    for (const double seconds : {8.0, 4.0}) {
        const auto steps = testing_support::StepsWav(dir, "steps.wav", seconds, 0.5, 22050);
        double position = 0;
        const std::vector<int> heard = DiskOutput(dir.path() / "muted.raw", [&](SdlAudio& audio) {
            const auto clip = audio.LoadClip(steps);
            ASSERT_TRUE(clip);
            const VoiceId voice = audio.Play(*clip, seconds > SdlAudio::kStreamSeconds, 0);
            SDL_Delay(600);
            audio.Update(0);
            ASSERT_FALSE(audio.deviceOpen());
            SDL_Delay(1000);
            audio.SetVolume(voice, 1);
            ASSERT_TRUE(audio.deviceOpen());
            position = audio.Position(voice);
            SDL_Delay(200);
        });
        EXPECT_GT(position, 0.9) << seconds << " s: it went on while it was not heard";
        const size_t start = FirstSound(heard);
        ASSERT_LT(start + 100, heard.size());
        EXPECT_NEAR(heard[start + 100], StepLevel(position, 0.5), 60) << seconds << " s";
    }
}
