/*
 * Checks SoundManager by looking at the voices and started clips of the headless audio backend:
 * effect and music volume, looping, pausing, and which volumes survive a restart. Sounds move on
 * only as frames are stepped, so waits decide what is still playing and at which position.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "TempDir.h"
#include "services/SoundManager.h"

using namespace tessera;

namespace {

using Voices = std::vector<engine::HeadlessAudio::VoiceInfo>;

struct SoundManagerTest : ::testing::Test {
    SoundManagerTest() {
        engine.Add<SoundManager>();
        engine.Step();
        engine.audio().TakeStartedClips();
    }
    // Takes a new snapshot of the voices on each call and returns the first match, or null if
    // there is none. The pointer leads into that snapshot, so it must not be kept past the next
    // call.
    const engine::HeadlessAudio::VoiceInfo* Voice(const std::string& clip) {
        voices = engine.audio().Voices();
        for (auto& v : voices)
            if (v.clip == clip) return &v;
        return nullptr;
    }
    tessera::testing::HeadlessEngine engine;
    Voices voices;
};

}  // namespace

TEST(SoundManagerFirstStart, PlaysAtFullVolumeAndAnnouncesBothVolumes) {
    tessera::testing::HeadlessEngine engine;
    std::vector<float> sound, music;
    // Both subscriptions come before the manager is added, or the volumes announced at start-up
    // would be missed.
    auto a = SoundManager::soundStateChangeEvent.Subscribe([&](float v) { sound.push_back(v); });
    auto b = SoundManager::musicStateChangeEvent.Subscribe([&](float v) { music.push_back(v); });
    engine.Add<SoundManager>();
    engine.Step();

    ASSERT_FALSE(sound.empty());
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(sound.back(), 1.0f);
    EXPECT_EQ(music.back(), 1.0f);
    SoundManager::Play("move");
    const auto voices = engine.audio().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "move");
    EXPECT_EQ(voices[0].volume, 1.0f);
}

TEST_F(SoundManagerTest, EffectsSoundAtTheSliderVolumeNotItsSquare) {
    // At 0.5 a volume applied twice would give 0.25. At 0 the clip must still start, only
    // silently.
    for (float volume : {0.5f, 0.0f}) {
        SoundManager::SetSoundVolume(volume);
        SoundManager::Play("Collect");
        EXPECT_EQ(engine.audio().TakeStartedClips(), (std::vector<std::string>{"Collect"}));
        ASSERT_NE(Voice("Collect"), nullptr);
        EXPECT_FLOAT_EQ(Voice("Collect")->volume, volume);
        // Voice() takes the first match, so time is left for this Collect to end before the next
        // one is looked up.
        engine.Wait(2);
    }
    SoundManager::Play("no-such-clip");
    EXPECT_TRUE(engine.audio().TakeStartedClips().empty());
}

TEST_F(SoundManagerTest, MusicLoopsPausesAndResumesWhereItWas) {
    SoundManager::SetMusicVolume(0.4f);
    SoundManager::PlayMusic("music_bg");
    engine.Wait(1);
    ASSERT_NE(Voice("music_bg"), nullptr);
    EXPECT_TRUE(Voice("music_bg")->loop);
    EXPECT_FLOAT_EQ(Voice("music_bg")->volume, 0.4f);

    // Neither an unknown track nor a resume without a pause may disturb the music: after the one
    // second waited, its position must still be above 0.9 instead of back near zero.
    SoundManager::PlayMusic("no-such-track");
    SoundManager::ResumeBg();
    engine.Step();
    ASSERT_NE(Voice("music_bg"), nullptr);
    EXPECT_GT(Voice("music_bg")->position, 0.9);

    SoundManager::PauseBg();
    engine.Wait(1);
    EXPECT_TRUE(Voice("music_bg")->paused);
    const double heldAt = Voice("music_bg")->position;
    SoundManager::ResumeBg();
    engine.Step();
    EXPECT_FALSE(Voice("music_bg")->paused);
    // A single frame after resuming, the position is 1/60 s past where it was held, so the paused
    // second was not skipped over.
    EXPECT_NEAR(Voice("music_bg")->position, heldAt + 1.0 / 60, 1e-6);
    EXPECT_EQ(engine.audio().TakeStartedClips(), (std::vector<std::string>{"music_bg"}));
}

TEST(SoundManagerVolumes, AreKeptOnlyWhenFocusIsLost) {
    const engine::test::TempDir saves("sound");
    const std::filesystem::path& dir = saves.path();
    // Each run is a new engine over the same save folder, gone when the lambda returns. It reports
    // the volumes it loaded, not those it then sets.
    auto run = [&](float sound, float music, bool loseFocus) {
        tessera::testing::HeadlessEngine engine({1, std::nullopt, dir});
        engine.Add<SoundManager>();
        engine.Step();
        const float loaded[] = {SoundManager::soundVolume(), SoundManager::musicVolume()};
        SoundManager::SetSoundVolume(sound);
        SoundManager::SetMusicVolume(music);
        if (loseFocus) engine->SetFocus(false);
        return std::vector<float>(std::begin(loaded), std::end(loaded));
    };
    // The first run finds nothing saved, loads 1 and 1, and saves 0.3 and 0.6. The second loads
    // those, but its 0.9 and 0.1 are lost without a focus change, so the third loads 0.3 and 0.6
    // again. The zeros it saves come back as zeros, not as the default 1.
    EXPECT_EQ(run(0.3f, 0.6f, true), (std::vector<float>{1, 1}));
    EXPECT_EQ(run(0.9f, 0.1f, false), (std::vector<float>{0.3f, 0.6f}));
    EXPECT_EQ(run(0, 0, true), (std::vector<float>{0.3f, 0.6f}));
    EXPECT_EQ(run(1, 1, false), (std::vector<float>{0, 0}));
}
