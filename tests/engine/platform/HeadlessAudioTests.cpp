/*
 * Checks the audio backend that plays without a sound device, where time passes only through
 * Update. Clips are silent WAV files written for each test, so their lengths are known and
 * positions can be worked out exactly. Play returns a voice handle, and the tests follow such
 * handles through pausing, ending and the reuse of their channels.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavFixture.h"
#include "engine/platform/headless/HeadlessAudio.h"

using namespace engine;

namespace {

class HeadlessAudioTest : public testing::Test {
  protected:
    HeadlessAudioTest() { log.SetEchoToStderr(false); }
    test::TempDir dir;
    Log log;
    // Declared after the log, which it needs when it is built.
    HeadlessAudio audio{log};
};

}  // namespace

TEST_F(HeadlessAudioTest, ClipsTakeTheirLengthAndFormatFromTheHeader) {
    const auto clip = audio.LoadClip(testing_support::SilentWav(dir, "Collect.wav", 0.75, 8000));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Collect");
    EXPECT_DOUBLE_EQ(clip->length, 0.75);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_NE(clip->id, 0u);

    // Four bytes begin like a WAV file but hold no format. The temporary stream closes at the end
    // of the statement, so the bytes are on disk before the load.
    std::ofstream(dir.path() / "bad.wav") << "RIFF";
    EXPECT_FALSE(audio.LoadClip(dir.path() / "bad.wav"));
    EXPECT_FALSE(audio.LoadClip(dir.path() / "missing.wav"));
    // Each of the two failed loads logs one line.
    EXPECT_EQ(log.TakeRecent().size(), 2u);
}

TEST_F(HeadlessAudioTest, AOneShotEndsAtItsLengthAndALoopWraps) {
    const auto clip = *audio.LoadClip(testing_support::SilentWav(dir, "move.wav", 1.0));
    const VoiceId once = audio.Play(clip, false, 1);
    const VoiceId looped = audio.Play(clip, true, 1);
    audio.Update(0.75);
    EXPECT_EQ(audio.State(once), VoiceState::Playing);
    EXPECT_DOUBLE_EQ(audio.Position(once), 0.75);
    audio.Update(0.5);
    // 0.75 + 0.5 passes the one-second end, so the one-shot stops and its position returns to 0,
    // while the loop keeps the remaining 0.25.
    EXPECT_EQ(audio.State(once), VoiceState::Stopped);
    EXPECT_DOUBLE_EQ(audio.Position(once), 0);
    EXPECT_EQ(audio.State(looped), VoiceState::Playing);
    EXPECT_NEAR(audio.Position(looped), 0.25, 1e-9);
    audio.Update(10.0);
    EXPECT_EQ(audio.State(looped), VoiceState::Playing);
    // 0.25 + 10 wraps ten times within a single update and lands on the same place. The tolerance
    // allows for rounding.
    EXPECT_NEAR(audio.Position(looped), 0.25, 1e-9);
}

TEST_F(HeadlessAudioTest, PauseHoldsThePositionUntilResumed) {
    const auto clip = *audio.LoadClip(testing_support::SilentWav(dir, "music_bg.wav", 2.0));
    const VoiceId voice = audio.Play(clip, false, 1);
    audio.Update(0.5);
    audio.Pause(voice);
    // Five seconds would run past the two-second clip if paused time counted.
    audio.Update(5.0);
    EXPECT_EQ(audio.State(voice), VoiceState::Paused);
    EXPECT_DOUBLE_EQ(audio.Position(voice), 0.5);
    audio.Resume(voice);
    audio.Update(0.5);
    EXPECT_EQ(audio.State(voice), VoiceState::Playing);
    EXPECT_DOUBLE_EQ(audio.Position(voice), 1.0);
}

TEST_F(HeadlessAudioTest, AnEndedVoiceStaysDeadWhenItsChannelIsReused) {
    const auto clip = *audio.LoadClip(testing_support::SilentWav(dir, "gift.wav", 0.1));
    const VoiceId old = audio.Play(clip, false, 0.5f);
    audio.Stop(old);
    const VoiceId fresh = audio.Play(clip, false, 0.5f);
    // The channel index is reused, so a handle needs more than the index to tell the old voice
    // from the new one.
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_EQ(audio.State(old), VoiceState::Stopped);
    // Calls through the old handle must do nothing; acting on the index alone would silence the
    // new sound.
    audio.Stop(old);
    audio.SetVolume(old, 0);
    EXPECT_EQ(audio.State(fresh), VoiceState::Playing);
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.5f);
}

TEST_F(HeadlessAudioTest, RefusesUnknownClipsAndPlaysBeyondTheVoiceLimit) {
    const auto clip = *audio.LoadClip(testing_support::SilentWav(dir, "move.wav", 1.0));
    // Neither clip came from LoadClip, so the backend does not know their ids.
    EXPECT_FALSE(audio.Play(AudioClip{}, false, 1));
    EXPECT_FALSE(audio.Play(AudioClip{.id = 99, .name = "unknown"}, false, 1));
    // Fills each channel, so the next Play must fail rather than cut off a sounding voice.
    for (int i = 0; i < AudioBackend::kMaxVoices; ++i) ASSERT_TRUE(audio.Play(clip, false, 1));
    EXPECT_FALSE(audio.Play(clip, false, 1));
    audio.Update(2.0);
    EXPECT_TRUE(audio.Play(clip, false, 1)) << "ended voices free their channels";
}

TEST_F(HeadlessAudioTest, ReportsStartedClipsOnceAndTheVoicesSounding) {
    const auto music = *audio.LoadClip(testing_support::SilentWav(dir, "music_bg.wav", 3.0));
    const auto click = *audio.LoadClip(testing_support::SilentWav(dir, "button-click.wav", 0.1));
    const VoiceId bg = audio.Play(music, true, 0.7f);
    audio.Play(click, false, 1);
    // Started clips are listed in the order they were played, and taking the list empties it.
    EXPECT_EQ(audio.TakeStartedClips(), (std::vector<std::string>{"music_bg", "button-click"}));
    EXPECT_TRUE(audio.TakeStartedClips().empty());
    audio.Pause(bg);
    // Longer than the 0.1-second click, so that voice has ended and drops out; the paused music is
    // still listed.
    audio.Update(0.2);
    const auto voices = audio.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "music_bg");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(voices[0].paused);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.7f);
}
