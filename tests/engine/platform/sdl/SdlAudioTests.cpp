#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavFixture.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace engine;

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

// The music is streamed from its file; the device rests while nothing can be heard: no effect
// playing and the music paused or at volume 0.
TEST(SdlAudio, LongClipsStreamAndASilentDeviceRests) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    Log log;
    log.SetEchoToStderr(false);
    SdlAudio audio(log);
    const auto music = audio.LoadClip(testing_support::SilentWav(dir, "music.wav", 8, 22050));
    const auto effect = audio.LoadClip(kCollect);
    ASSERT_TRUE(music && effect);
    EXPECT_NEAR(music->length, 8, 0.01);
    audio.Update(0);
    EXPECT_TRUE(audio.devicePaused()) << "nothing plays yet";

    const VoiceId track = audio.Play(*music, true, 1);
    EXPECT_EQ(audio.State(track), VoiceState::Playing);
    audio.Update(0);
    EXPECT_FALSE(audio.devicePaused());
    audio.SetVolume(track, 0);
    audio.Update(0);
    EXPECT_TRUE(audio.devicePaused()) << "music at volume 0 is not heard";
    EXPECT_EQ(audio.State(track), VoiceState::Playing);

    const VoiceId chime = audio.Play(*effect, false, 1);
    audio.Update(0);
    EXPECT_FALSE(audio.devicePaused()) << "an effect sounds";
    EXPECT_LT(audio.SecondsUntilUpdate(), 1.0) << "woken when the chime ends";
    audio.Stop(chime);
    audio.Update(0);
    EXPECT_TRUE(audio.devicePaused());

    audio.SetVolume(track, 1);
    audio.Pause(track);
    audio.Update(0);
    EXPECT_EQ(audio.State(track), VoiceState::Paused);
    EXPECT_TRUE(audio.devicePaused());
    audio.Resume(track);
    audio.Update(0);
    EXPECT_FALSE(audio.devicePaused());
    // Playing it again restarts the same stream; stopping ends it.
    const VoiceId again = audio.Play(*music, true, 1);
    EXPECT_EQ(audio.State(track), VoiceState::Stopped);
    EXPECT_EQ(audio.State(again), VoiceState::Playing);
    audio.Stop(again);
    EXPECT_EQ(audio.State(again), VoiceState::Stopped);
}
