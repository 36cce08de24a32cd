#pragma once
// The interface every sound backend implements. A voice is one playing instance of a clip on
// one of the backend's mixer channels; its handle reads dead once the voice has ended, even
// after the channel is reused. Volumes are 0..1 (clamped). Main thread only.
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace engine {

struct VoiceTag;
using VoiceId = Handle<VoiceTag>;

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
  public:
    // Voices that can sound at once; a play beyond that is refused.
    static constexpr int kMaxVoices = 32;

    virtual ~AudioBackend() = default;

    // Loads a sound file; the clip is named after the file's stem. Nullopt (with a log line)
    // when the file cannot be read.
    virtual std::optional<AudioClip> LoadClip(const std::filesystem::path& file) = 0;

    // Starts `clip` from its beginning, once or looping forever. A null handle when the clip is
    // unknown or every voice is busy.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Pausing holds the voice's position; resuming continues from there.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    // Stopped for a voice that has ended, was stopped, or never was.
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip (wrapped for a looping voice); 0 for a stopped voice.
    virtual double Position(VoiceId voice) const = 0;

    // Called once a frame with the real (unscaled) seconds since the last frame.
    virtual void Update(double realDelta) = 0;
    // Real seconds until the backend wants an Update to rest its device (the last effect
    // ends); infinity when it needs none.
    virtual double SecondsUntilUpdate() const;
};

inline double AudioBackend::SecondsUntilUpdate() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace engine
