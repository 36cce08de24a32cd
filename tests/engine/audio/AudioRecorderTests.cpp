/*
 * Tests what AudioRecorder reports about the voices played through it: which clips were started,
 * and which loop counts as the current music. The recorder wraps a headless backend, and time
 * moves only by the seconds a test passes to Update.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFixture.h"
#include "engine/platform/headless/HeadlessAudio.h"

using namespace engine;

namespace {

class AudioRecorderTest : public testing::Test {
  protected:
    AudioRecorderTest() {
        log.SetEchoToStderr(false);
        // LoadClip's result is dereferenced unchecked, so the set-up relies on the file written
        // just before being loadable. The clip takes the file's name without its extension.
        music = *recorder.LoadClip(testing_support::SilentWav(dir, "music_bg.wav", 4.0));
        other = *recorder.LoadClip(testing_support::SilentWav(dir, "music_alt.wav", 4.0));
        click = *recorder.LoadClip(testing_support::SilentWav(dir, "button-click.wav", 0.1));
    }

    test::TempDir dir;
    // Declared before the recorder, whose backend is built with this log, so that it is also
    // destroyed after it.
    Log log;
    AudioRecorder recorder{std::make_unique<HeadlessAudio>(log)};
    AudioClip music, other, click;
};

}  // namespace

TEST_F(AudioRecorderTest, RecordsTheClipsTheBackendStartedOnce) {
    recorder.Play(music, true, 1);
    recorder.Play(click, false, 1);
    recorder.Play(AudioClip{}, false, 1);  // unknown: refused, so never heard
    EXPECT_EQ(recorder.TakeStartedClips(), (std::vector<std::string>{"music_bg", "button-click"}));
    // Taking the list empties it, so a second call reports only later starts.
    EXPECT_TRUE(recorder.TakeStartedClips().empty());
}

TEST_F(AudioRecorderTest, MusicIsTheLastLoopStillAlive) {
    EXPECT_FALSE(recorder.CurrentMusic());
    const VoiceId first = recorder.Play(music, true, 1);
    recorder.Play(click, false, 1);  // a one-shot is never the music
    ASSERT_TRUE(recorder.CurrentMusic());
    EXPECT_EQ(recorder.CurrentMusic()->clip, "music_bg");
    EXPECT_TRUE(recorder.CurrentMusic()->playing);

    const VoiceId second = recorder.Play(other, true, 1);
    recorder.Pause(second);
    recorder.Update(1.0);
    ASSERT_TRUE(recorder.CurrentMusic());
    EXPECT_EQ(recorder.CurrentMusic()->clip, "music_alt");
    EXPECT_FALSE(recorder.CurrentMusic()->playing) << "paused music is still the music";

    // Stopping the newer loop makes the older one current again, so the recorder has to remember
    // more than the last loop played.
    recorder.Stop(second);
    ASSERT_TRUE(recorder.CurrentMusic());
    EXPECT_EQ(recorder.CurrentMusic()->clip, "music_bg") << "the earlier loop plays on";
    recorder.Stop(first);
    recorder.Update(1.0);
    EXPECT_FALSE(recorder.CurrentMusic());
}
