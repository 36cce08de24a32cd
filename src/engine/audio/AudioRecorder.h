#pragma once
// A backend in front of another one (the sound card's or the silent one) that keeps an account
// of what the game asked to hear: the clips started and the music still looping. The driver
// reports it the same way whichever backend makes the sound. Owns the backend it wraps.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioRecorder final : public AudioBackend {
  public:
    explicit AudioRecorder(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

    std::optional<AudioClip> LoadClip(const std::filesystem::path& file) override {
        return inner_->LoadClip(file);
    }
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override { inner_->Stop(voice); }
    void Pause(VoiceId voice) override { inner_->Pause(voice); }
    void Resume(VoiceId voice) override { inner_->Resume(voice); }
    void SetVolume(VoiceId voice, float volume) override { inner_->SetVolume(voice, volume); }
    VoiceState State(VoiceId voice) const override { return inner_->State(voice); }
    double Position(VoiceId voice) const override { return inner_->Position(voice); }
    void Update(double realDelta) override;
    double SecondsUntilUpdate() const override { return inner_->SecondsUntilUpdate(); }

    // Names of the clips the backend started since the previous call, in start order (a play it
    // refused is not among them).
    std::vector<std::string> TakeStartedClips() { return std::exchange(started_, {}); }

    struct Music {
        std::string clip;
        bool playing = false;  // false while paused
    };
    // The looping voice started last that has not been stopped; nullopt when there is none.
    std::optional<Music> CurrentMusic() const;

    AudioBackend& Inner() { return *inner_; }

  private:
    std::unique_ptr<AudioBackend> inner_;
    std::vector<std::string> started_;
    std::vector<std::pair<VoiceId, std::string>> loops_;  // in start order
};

}  // namespace engine
