/*
 * Simulates playback with a fixed set of voice slots and a clock. LoadClip stores each clip's
 * length, Play claims a free slot and returns an id made of slot index and generation, and Update
 * advances positions until a voice wraps or ends. The other calls go through Find, so an id whose
 * voice has ended or been replaced is ignored or reads as stopped.
 */
#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/WavFile.h"

namespace engine {

std::optional<AudioClip> HeadlessAudio::LoadClip(const std::filesystem::path& file) {
    std::string error;
    const std::optional<WavFile> wav = WavFile::ReadHeader(file, error);
    if (!wav) {
        log_.Warning("audio: cannot load " + file.string() + ": " + error);
        return std::nullopt;
    }
    // Ids start at 1, which leaves 0 to mean no clip.
    AudioClip clip{.id = static_cast<uint32_t>(clips_.size() + 1),
                   .name = file.stem().string(),
                   .length = wav->length(),
                   .channels = wav->channels,
                   .frequency = wav->frequency};
    clips_.push_back(clip);
    return clip;
}

VoiceId HeadlessAudio::Play(const AudioClip& clip, bool loop, float volume) {
    if (clip.id == 0 || clip.id > clips_.size()) return {};
    const auto free =
        std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.active; });
    if (free == slots_.end()) {
        log_.Warning("audio: all voices busy, " + clip.name + " not played");
        return {};
    }
    // Length and name come from the stored record, not from the caller's copy.
    const AudioClip& known = clips_[clip.id - 1];
    Slot& slot = *free;
    // Raising the generation on reuse stops ids of the slot's previous voice from matching the new
    // one.
    ++slot.generation;
    slot.active = true;
    slot.length = known.length;
    const VoiceId id{static_cast<uint32_t>(free - slots_.begin()), slot.generation};
    slot.info = VoiceInfo{.id = id,
                          .clip = known.name,
                          .loop = loop,
                          .paused = false,
                          .volume = std::clamp(volume, 0.0f, 1.0f),
                          .position = 0};
    started_.push_back(known.name);
    return id;
}

HeadlessAudio::Slot* HeadlessAudio::Find(VoiceId voice) {
    if (voice.IsNull() || voice.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[voice.index];
    return slot.active && slot.generation == voice.generation ? &slot : nullptr;
}

const HeadlessAudio::Slot* HeadlessAudio::Find(VoiceId voice) const {
    // The cast is sound because the non-const Find changes nothing itself.
    return const_cast<HeadlessAudio*>(this)->Find(voice);
}

void HeadlessAudio::Stop(VoiceId voice) {
    // Freeing the slot is enough; Play overwrites its info on the next use.
    if (Slot* slot = Find(voice)) slot->active = false;
}

void HeadlessAudio::Pause(VoiceId voice) {
    if (Slot* slot = Find(voice)) slot->info.paused = true;
}

void HeadlessAudio::Resume(VoiceId voice) {
    if (Slot* slot = Find(voice)) slot->info.paused = false;
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    if (Slot* slot = Find(voice)) slot->info.volume = std::clamp(volume, 0.0f, 1.0f);
}

VoiceState HeadlessAudio::State(VoiceId voice) const {
    const Slot* slot = Find(voice);
    if (!slot) return VoiceState::Stopped;
    return slot->info.paused ? VoiceState::Paused : VoiceState::Playing;
}

double HeadlessAudio::Position(VoiceId voice) const {
    const Slot* slot = Find(voice);
    return slot ? slot->info.position : 0;
}

void HeadlessAudio::Update(double realDelta) {
    // Written as a negation so that NaN is rejected too, along with zero and negative steps.
    if (!(realDelta > 0)) return;
    for (Slot& slot : slots_) {
        if (!slot.active || slot.info.paused) continue;
        slot.info.position += realDelta;
        if (slot.info.position < slot.length) continue;
        // An empty clip cannot loop: it ends like a one-shot.
        if (slot.info.loop && slot.length > 0) {
            // The remainder keeps the overshoot: a 2 s clip at 1.9 s advanced by 0.3 s continues
            // at 0.2 s. It also covers a step longer than the clip.
            slot.info.position = std::fmod(slot.info.position, slot.length);
        } else {
            slot.active = false;
        }
    }
}

std::vector<std::string> HeadlessAudio::TakeStartedClips() {
    // Hands over the list and leaves an empty one, so each start is reported once.
    return std::exchange(started_, {});
}

std::vector<HeadlessAudio::VoiceInfo> HeadlessAudio::Voices() const {
    std::vector<VoiceInfo> voices;
    for (const Slot& slot : slots_) {
        if (slot.active) voices.push_back(slot.info);
    }
    return voices;
}

}  // namespace engine
