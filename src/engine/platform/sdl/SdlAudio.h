#pragma once
// The audio backend on SDL_mixer. Opens the default sound device; when there is none it falls
// back to SDL's "dummy" driver (logged), so the game runs silent rather than not at all. Short
// clips are decoded once and play on the mixer's channels; a clip longer than kStreamSeconds
// (the music) is streamed from its file on the mixer's music stream, one such clip at a time.
// Once nothing has been heard for a while (no effect playing, the stream stopped or at volume
// 0) the device is closed, so no mixing thread runs; voices go on by the clock meanwhile and
// the device opens again, with each voice at its place, as soon as one of them can be heard. A
// voice at volume 0 always goes on by the clock alone.
// A paused voice that could be heard keeps the device open, so it resumes exactly where it
// was. Owns the audio subsystem from construction to destruction; one instance at a time.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

class SdlAudio final : public AudioBackend {
  public:
    // `restSeconds`: how long the open device may stay silent before it closes.
    explicit SdlAudio(Log& log, double restSeconds = kRestSeconds);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // A sound driver works (possibly the dummy one); when false every play is refused.
    bool isOpen() const { return usable_; }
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
    // Silence kept on an open device before it closes: picks a second or so apart keep it open
    // rather than paying for an open (a connection to the sound server) at every sound.
    static constexpr double kRestSeconds = 2;
    // Whether the device is open (its mixing thread running).
    bool deviceOpen() const { return mixerOpen_; }

  private:
    struct Voice {
        uint32_t generation = 0;
        uint32_t clip = 0;  // the clip's id
        double length = 0;
        bool loop = false;
        float volume = 1;
        bool active = false;         // started and neither stopped nor found ended
        bool onMixer = false;        // sounding on the open device; else kept by the clock alone
        uint64_t startTicks = 0;     // SDL ticks (ms) when the voice started, moved on by pauses
        uint64_t pausedTicks = 0;    // when the current pause began; 0 while not paused
        Mix_Chunk* slice = nullptr;  // the rest of the clip's samples, for a start mid-way
    };
    bool OpenDriver();
    bool OpenMixer();
    void CloseMixer();
    // Opens the device when it is closed; false when it cannot open.
    bool EnsureMixer();
    void StartOnMixer(uint32_t index, double at);
    void LeaveMixer(uint32_t index);
    void Hear(uint32_t index);
    bool Live(VoiceId voice) const;
    bool LiveAt(uint32_t index) const;
    // A voice is heard, or paused on the device where it keeps its exact place.
    bool Needed() const;
    void NoteQuiet();
    static constexpr uint32_t kStreamIndex = kMaxVoices;  // the voice index of the stream

    Log& log_;
    bool subsystem_ = false;
    double restSeconds_;
    bool usable_ = false;
    bool mixerOpen_ = false;
    bool openFailed_ = false;  // the last reopen failed (logged once until one succeeds)
    int frequency_ = 0;        // the device's format, kept so a reopen matches the decoded clips
    Uint16 format_ = 0;
    int channels_ = 0;
    std::optional<uint64_t> quietSince_;           // ticks when the open device fell silent
    std::vector<Mix_Chunk*> chunks_;               // index = clip id - 1; null where streamed
    std::vector<std::filesystem::path> streamed_;  // index = clip id - 1; empty unless streamed
    std::vector<std::string> names_;               // index = clip id - 1
    Mix_Music* stream_ = nullptr;
    uint32_t streamClip_ = 0;
    std::array<Voice, kMaxVoices + 1> voices_{};  // the last one is the stream's
};

}  // namespace engine
