#pragma once
// The audio backend on SDL_mixer. Opens the default sound device; when there is none it falls
// back to SDL's "dummy" driver (logged), so the game runs silent rather than not at all. Short
// clips are decoded once and play on the mixer's channels; a clip longer than kStreamSeconds
// (the music) is streamed from its file on the mixer's music stream, one such clip at a time.
// While nothing can be heard (no effect playing, the stream stopped, paused or at volume 0) the
// device is paused, so its mixing thread rests. Owns the audio subsystem from construction to
// destruction; one instance at a time.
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
    void Update(double) override;
    double SecondsUntilUpdate() const override;

    // Clips longer than this many seconds are streamed rather than decoded whole.
    static constexpr double kStreamSeconds = 5;
    // Whether the device is paused because nothing can be heard.
    bool devicePaused() const { return devicePaused_; }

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
    VoiceId PlayStream(const AudioClip& clip, bool loop, float volume);
    void PauseDevice(bool pause);
    static constexpr uint32_t kStreamIndex = kMaxVoices;  // the voice index of the stream

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;  // index = clip id - 1; null where only the header loaded
    std::vector<std::filesystem::path> streamed_;  // index = clip id - 1; empty unless streamed
    Mix_Music* stream_ = nullptr;
    uint32_t streamClip_ = 0;
    float streamVolume_ = 1;
    SDL_AudioDeviceID device_ = 0;
    bool devicePaused_ = false;
    std::array<Channel, kMaxVoices + 1> channels_{};  // the last one is the stream's
};

}  // namespace engine
