/*
 * Tests how an AudioSource turns clip playback and one-shots into voices, and how AudioSystem
 * loads a folder of sounds. Sources play through an AudioSystem that owns a headless backend; the
 * tests act on the source, advance time with Update and then read the backend's voices to see what
 * would be heard. No real time passes, so positions can be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFixture.h"
#include "engine/platform/headless/HeadlessAudio.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing::Test {
  protected:
    AudioSourceTest() {
        auto backend = std::make_unique<HeadlessAudio>(log);
        // The raw pointer is taken before the backend is moved into the AudioSystem, which owns it
        // from then on. It is valid only as long as audio lives.
        headless = backend.get();
        log.SetEchoToStderr(false);
        audio = std::make_unique<AudioSystem>(std::move(backend), log);
        music = *audio->LoadClip(testing_support::SilentWav(dir, "music_bg.wav", 4.0));
        click = *audio->LoadClip(testing_support::SilentWav(dir, "button-click.wav", 0.1));
    }
    float VolumeOf(const std::string& clip) const {
        for (const auto& v : headless->Voices()) {
            if (v.clip == clip) return v.volume;
        }
        // No clamped volume can be -1, so a missing voice is not mistaken for a silent one. With
        // several voices of one clip the first is reported.
        return -1;
    }

    test::TempDir dir;
    // Both the backend and the AudioSystem are built with this log, so it is declared before audio
    // and destroyed after it.
    Log log;
    HeadlessAudio* headless = nullptr;
    std::unique_ptr<AudioSystem> audio;
    AudioClip music, click;
};

}  // namespace

TEST_F(AudioSourceTest, PlayRestartsButContinuesAfterAPause) {
    AudioSource source(*audio);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    audio->Update(1.5);
    source.Play();  // playing: starts over
    EXPECT_DOUBLE_EQ(source.time(), 0);
    audio->Update(1.0);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // These 2 seconds must not count: the position stays at the 1.0 reached since the restart.
    audio->Update(2.0);
    source.Play();  // paused: continues where it was
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    // Three calls to Play but two starts: continuing after a pause does not start the clip again.
    EXPECT_EQ(headless->TakeStartedClips(), (std::vector<std::string>{"music_bg", "music_bg"}));
}

TEST_F(AudioSourceTest, UnPauseOnlyContinuesAPausedClip) {
    AudioSource source(*audio);
    source.UnPause();  // nothing to continue
    source.SetClip(music);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    audio->Update(0.5);
    source.Pause();
    source.UnPause();
    audio->Update(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAtVolumeTimesScaleAndFollowVolumeChanges) {
    AudioSource source(*audio);
    source.SetVolume(0.5f);
    source.PlayOneShot(click, 0.5f);
    source.PlayOneShot(click, 1.0f);
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's clip";
    // This is a copy, so the voices have to be fetched again after the volume changes.
    auto voices = headless->Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Source volume times scale: 0.5 * 0.5 = 0.25 and 0.5 * 1.0 = 0.5. At volume 0.8 the same
    // voices give 0.4 and 0.8, so each keeps its own scale.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    source.SetVolume(0.8f);
    voices = headless->Voices();
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);
    audio->Update(0.2);
    EXPECT_TRUE(headless->Voices().empty()) << "one-shots end at their length";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndZeroStillStartsOneShots) {
    AudioSource source(*audio);
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    source.PlayOneShot(click, 1.0f);
    // Exactly 0 also proves that the voice exists, since VolumeOf gives -1 for a missing one.
    EXPECT_FLOAT_EQ(VolumeOf("button-click"), 0.0f);
    EXPECT_EQ(headless->TakeStartedClips(), std::vector<std::string>{"button-click"});
}

TEST_F(AudioSourceTest, StopAndDestructionEndEverythingTheSourceStarted) {
    {
        AudioSource source(*audio);
        source.SetClip(music);
        source.Play();
        source.PlayOneShot(click);
        source.Stop();
        EXPECT_TRUE(headless->Voices().empty());
        EXPECT_DOUBLE_EQ(source.time(), 0);
        // Started again so that the destructor at the end of the block has both a clip and a
        // one-shot to end.
        source.Play();
        source.PlayOneShot(click);
    }
    EXPECT_TRUE(headless->Voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource source(*audio);
    source.SetClip(music);
    source.Play();
    source.SetClip(music);  // same clip: keeps playing
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(click);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(headless->Voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsToo) {
    AudioSource source(*audio);
    source.PlayOneShot(click);
    source.Pause();
    // Ten times the length of the click, so the voice is still there only because it is paused.
    audio->Update(1.0);
    ASSERT_EQ(headless->Voices().size(), 1u);
    EXPECT_TRUE(headless->Voices()[0].paused);
    source.UnPause();
    audio->Update(1.0);
    EXPECT_TRUE(headless->Voices().empty());
}

TEST(AudioSystem, LoadsAFolderInPathOrderKeepingTheFirstOfADuplicateName) {
    test::TempDir dir;
    testing_support::SilentWav(dir, "b.wav", 0.2);
    // The upper-case extension must be recognised too, and is left out of the clip's name.
    testing_support::SilentWav(dir, "a.WAV", 0.1);
    testing_support::SilentWav(dir, "sub/b.wav", 0.3);
    testing_support::SilentWav(dir, "sub/c.wav", 0.4);
    std::ofstream(dir.path() / "notes.txt") << "not a sound";
    std::ofstream(dir.path() / "broken.wav") << "garbage";
    Log log;
    log.SetEchoToStderr(false);
    AudioSystem audio(std::make_unique<HeadlessAudio>(log), log);
    const auto clips = audio.LoadFolder(dir.path());
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].name, "a");
    EXPECT_EQ(clips[1].name, "b");
    // A length of 0.2 shows that b.wav was kept and the 0.3 second sub/b.wav dropped.
    EXPECT_DOUBLE_EQ(clips[1].length, 0.2);
    EXPECT_EQ(clips[2].name, "c");
    const auto lines = log.TakeRecent();
    // The unreadable file is logged once and skipped, without stopping the rest of the folder from
    // loading.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("broken.wav") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("duplicate clip name b") != std::string::npos;
                            }),
              1);

    EXPECT_TRUE(audio.LoadFolder(dir.path() / "absent").empty());
    EXPECT_FALSE(log.TakeRecent().empty());
}
