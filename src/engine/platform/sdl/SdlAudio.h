#pragma once
// The audio backend on SDL_mixer. Opens the default sound device; when there is none it falls
// back to SDL's "dummy" driver (logged), so the game runs silent rather than not at all. Every
// voice is a mixer channel playing a decoded chunk; the music is a looping voice like any other.
// Owns the audio subsystem from construction to destruction; one instance at a time.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

class SdlAudio final : public AudioBackend {
  public:
    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The device is open (possibly on the dummy driver); when false every play is refused.
    bool isOpen() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "dummy", "disk", ...); empty when none.
    std::string driver() const;

    std::optional<AudioClip> LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double) override {}

  private:
    struct Channel {
        uint32_t generation = 0;
        double length = 0;
        bool loop = false;
        uint64_t startTicks = 0;   // SDL ticks (ms) when the voice started, moved on by pauses
        uint64_t pausedTicks = 0;  // when the current pause began; 0 while not paused
    };
    bool OpenDevice();
    bool Live(VoiceId voice) const;

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;  // index = clip id - 1; null where only the header loaded
    std::array<Channel, kMaxVoices> channels_{};
};

}  // namespace engine
