#pragma once
// A sound source the game plays through, in the manner of an engine's audio source: one main
// clip (played, paused, stopped, optionally looping) plus any number of overlapping one-shots.
// Borrows the audio system, which must outlive it; its sounds stop when it is destroyed.
#include <optional>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioSource {
  public:
    explicit AudioSource(AudioSystem& audio) : backend_(audio.backend()) {}
    ~AudioSource() { Stop(); }
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::optional<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(std::optional<AudioClip> clip);

    // Takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // 0..1 (clamped), applied at once to the main clip and to every one-shot still sounding.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Continues a paused main clip; otherwise starts it from the beginning (restarting it if it
    // plays). Nothing without a clip.
    void Play();
    // Plays `clip` once over whatever sounds, at volume() x `volumeScale`. Nothing is cut.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    // Pause and UnPause hold and continue the main clip and the one-shots; Stop ends them all.
    void Pause();
    void UnPause();
    void Stop();

    // The main clip is sounding (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing or paused.
    double time() const { return backend_.Position(main_); }

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void ForgetEndedOneShots();

    AudioBackend& backend_;
    std::optional<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    VoiceId main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
