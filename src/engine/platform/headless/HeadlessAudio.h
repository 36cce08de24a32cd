#pragma once
// The audio backend with no sound card. Clips are WAV files whose headers give their lengths;
// each voice's position runs on the real time the frame loop passes to Update, so one-shots
// end at their length, looping voices wrap and paused ones hold. No samples are mixed. It also
// records what was started, for the driver's reports and for tests.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

class HeadlessAudio final : public AudioBackend {
  public:
    explicit HeadlessAudio(Log& log) : log_(log) {}

    std::optional<AudioClip> LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double realDelta) override;

    // Names of the clips started since the previous call, in start order.
    std::vector<std::string> TakeStartedClips();

    struct VoiceInfo {
        VoiceId id;
        std::string clip;
        bool loop = false;
        bool paused = false;
        float volume = 0;
        double position = 0;  // seconds
    };
    // Every voice still sounding or paused, in channel order.
    std::vector<VoiceInfo> Voices() const;

  private:
    struct Slot {
        uint32_t generation = 0;
        bool active = false;
        VoiceInfo info;
        double length = 0;
    };
    Slot* Find(VoiceId voice);
    const Slot* Find(VoiceId voice) const;

    Log& log_;
    std::vector<AudioClip> clips_;  // index = id - 1
    std::vector<Slot> slots_ = std::vector<Slot>(kMaxVoices);
    std::vector<std::string> started_;
};

}  // namespace engine
