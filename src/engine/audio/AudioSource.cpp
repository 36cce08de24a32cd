/*
 * Drives one main voice and a list of one-shot voices on a borrowed backend. Only handles are kept
 * here, so the backend is asked whether a sound is still alive. Ended one-shots are pruned before
 * the list is extended or walked, except in Stop, which empties it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(std::optional<AudioClip> clip) {
    // Clearing the clip never counts as the same, so it stops the main voice too.
    const bool same = clip && clip_ && clip->id == clip_->id;
    if (!same) {
        backend_.Stop(main_);
        main_ = {};
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_.SetVolume(main_, volume_);
    ForgetEndedOneShots();
    // Each shot keeps its own scale: source volume 0.5 with scale 0.4 sounds at 0.2.
    for (const OneShot& shot : oneShots_) backend_.SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::Play() {
    if (!clip_) return;
    // A resumed voice keeps the loop setting it was started with; loop_ is read only when a new
    // voice starts.
    if (backend_.State(main_) == VoiceState::Paused) {
        backend_.Resume(main_);
        return;
    }
    backend_.Stop(main_);
    main_ = backend_.Play(*clip_, loop_, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    ForgetEndedOneShots();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (VoiceId voice = backend_.Play(clip, false, volume_ * scale)) {
        oneShots_.push_back({voice, scale});
    }
}

void AudioSource::Pause() {
    if (backend_.State(main_) == VoiceState::Playing) backend_.Pause(main_);
    ForgetEndedOneShots();
    for (const OneShot& shot : oneShots_) backend_.Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (backend_.State(main_) == VoiceState::Paused) backend_.Resume(main_);
    ForgetEndedOneShots();
    for (const OneShot& shot : oneShots_) backend_.Resume(shot.voice);
}

void AudioSource::Stop() {
    backend_.Stop(main_);
    main_ = {};
    for (const OneShot& shot : oneShots_) backend_.Stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return backend_.State(main_) == VoiceState::Playing;
}

void AudioSource::ForgetEndedOneShots() {
    std::erase_if(oneShots_, [this](const OneShot& shot) {
        return backend_.State(shot.voice) == VoiceState::Stopped;
    });
}

}  // namespace engine
