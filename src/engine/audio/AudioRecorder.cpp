/*
 * Passes plays and updates on to the wrapped backend and keeps a record of the result. Play notes
 * accepted starts and looping voices, Update drops loops that have ended, and CurrentMusic
 * searches what is left.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace engine {

VoiceId AudioRecorder::Play(const AudioClip& clip, bool loop, float volume) {
    const VoiceId voice = inner_->Play(clip, loop, volume);
    if (voice.IsNull()) return voice;
    started_.push_back(clip.name);
    if (loop) loops_.emplace_back(voice, clip.name);
    return voice;
}

void AudioRecorder::Update(double realDelta) {
    inner_->Update(realDelta);
    std::erase_if(loops_, [this](const auto& loop) {
        return inner_->State(loop.first) == VoiceState::Stopped;
    });
}

std::optional<AudioRecorder::Music> AudioRecorder::CurrentMusic() const {
    // Newest loop first. One stopped since the last Update is still listed, so its state is
    // checked here.
    for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
        const VoiceState state = inner_->State(loop->first);
        if (state != VoiceState::Stopped)
            return Music{.clip = loop->second, .playing = state == VoiceState::Playing};
    }
    return std::nullopt;
}

}  // namespace engine
