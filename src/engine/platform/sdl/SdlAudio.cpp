#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(Log& log) : log_(log) {
    open_ = OpenDevice();
    if (!open_) return;
    Mix_AllocateChannels(kMaxVoices);
    // The mixer does not say which device it opened; it is the one open device of the process.
    for (SDL_AudioDeviceID id = 1; id < 64 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device_ = id;
}

bool SdlAudio::OpenDevice() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_ && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        log_.Info(std::string("audio: opened on the ") + SDL_GetCurrentAudioDriver() + " driver");
        return true;
    }
    log_.Warning(std::string("audio: no sound device (") + SDL_GetError() +
                 "), playing silent on the dummy driver");
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The override beats SDL_AUDIODRIVER from the environment; it is only needed while the
    // subsystem starts, so it is cleared again at once.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (subsystem_ && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        return true;
    }
    log_.Error(std::string("audio: cannot open even the dummy driver: ") + SDL_GetError());
    return false;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (stream_) Mix_FreeMusic(stream_);
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::driver() const {
    const char* name = subsystem_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

std::optional<AudioClip> SdlAudio::LoadClip(const std::filesystem::path& file) {
    std::string error;
    const std::optional<WavFile> wav = WavFile::ReadHeader(file, error);
    const bool streamed = open_ && wav && wav->length() > kStreamSeconds;
    Mix_Chunk* chunk = nullptr;
    if (open_ && !streamed) {
        // The file is closed here rather than by the mixer, which leaks it when the format is
        // not one it knows.
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
    }
    if (open_ && !streamed && !chunk) {
        log_.Warning("audio: cannot load " + file.string() + ": " + Mix_GetError());
        return std::nullopt;
    }
    if (!chunk && !wav) {
        log_.Warning("audio: cannot load " + file.string() + ": " + error);
        return std::nullopt;
    }
    AudioClip clip{.id = static_cast<uint32_t>(chunks_.size() + 1), .name = file.stem().string()};
    if (wav) {
        clip.length = wav->length();
        clip.channels = wav->channels;
        clip.frequency = wav->frequency;
    } else {
        // Not a WAV (OGG): the decoded chunk is in the device's format.
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
        clip.channels = channels;
        clip.frequency = frequency;
        clip.length = frameBytes > 0 && frequency > 0
                          ? static_cast<double>(chunk->alen) / frameBytes / frequency
                          : 0;
    }
    chunks_.push_back(chunk);
    streamed_.push_back(streamed ? file : std::filesystem::path{});
    return clip;
}

VoiceId SdlAudio::Play(const AudioClip& clip, bool loop, float volume) {
    if (!open_ || clip.id == 0 || clip.id > chunks_.size()) return {};
    if (!streamed_[clip.id - 1].empty()) return PlayStream(clip, loop, volume);
    Mix_Chunk* chunk = chunks_[clip.id - 1];
    if (!chunk) return {};
    PauseDevice(false);
    // Choose the channel here rather than letting the mixer pick, so its volume is set before
    // the first buffer of the new voice is mixed.
    int index = -1;
    for (int i = 0; i < kMaxVoices && index < 0; ++i) {
        if (Mix_Playing(i) == 0) index = i;
    }
    if (index < 0) {
        log_.Warning("audio: all voices busy, " + clip.name + " not played");
        return {};
    }
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) < 0) {
        log_.Warning("audio: cannot play " + clip.name + ": " + Mix_GetError());
        return {};
    }
    Channel& channel = channels_[static_cast<size_t>(index)];
    ++channel.generation;
    channel.length = clip.length;
    channel.loop = loop;
    channel.startTicks = SDL_GetTicks64();
    channel.pausedTicks = 0;
    return VoiceId{static_cast<uint32_t>(index), channel.generation};
}

// Starts the clip on the stream, which a clip played on it before gives up.
VoiceId SdlAudio::PlayStream(const AudioClip& clip, bool loop, float volume) {
    Mix_HaltMusic();
    if (streamClip_ != clip.id) {
        if (stream_) Mix_FreeMusic(stream_);
        stream_ = Mix_LoadMUS(streamed_[clip.id - 1].c_str());
        streamClip_ = stream_ ? clip.id : 0;
        if (!stream_) {
            log_.Warning("audio: cannot stream " + clip.name + ": " + Mix_GetError());
            return {};
        }
    }
    streamVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(MixerVolume(streamVolume_));
    PauseDevice(false);
    if (Mix_PlayMusic(stream_, loop ? -1 : 1) < 0) {
        log_.Warning("audio: cannot play " + clip.name + ": " + Mix_GetError());
        return {};
    }
    Channel& channel = channels_[kStreamIndex];
    ++channel.generation;
    channel.length = clip.length;
    channel.loop = loop;
    channel.startTicks = SDL_GetTicks64();
    channel.pausedTicks = 0;
    return VoiceId{kStreamIndex, channel.generation};
}

bool SdlAudio::Live(VoiceId voice) const {
    if (!open_ || voice.IsNull() || voice.index >= channels_.size()) return false;
    if (channels_[voice.index].generation != voice.generation) return false;
    if (voice.index == kStreamIndex) return Mix_PlayingMusic() != 0;
    return Mix_Playing(static_cast<int>(voice.index)) != 0;
}

void SdlAudio::Update(double) {
    if (!open_) return;
    const bool effects = Mix_Playing(-1) > Mix_Paused(-1);
    const bool music = Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0 && streamVolume_ > 0;
    PauseDevice(!effects && !music);
}

double SdlAudio::SecondsUntilUpdate() const {
    double until = std::numeric_limits<double>::infinity();
    if (!open_ || devicePaused_) return until;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Channel& channel = channels_[static_cast<size_t>(i)];
        if (Mix_Playing(i) == 0 || Mix_Paused(i) != 0 || channel.loop) continue;
        const double left =
            channel.length - Position({static_cast<uint32_t>(i), channel.generation});
        until = std::min(until, std::max(0.0, left) + 0.05);
    }
    return until;
}

void SdlAudio::PauseDevice(bool pause) {
    if (device_ == 0 || pause == devicePaused_) return;
    SDL_PauseAudioDevice(device_, pause ? 1 : 0);
    devicePaused_ = pause;
}

void SdlAudio::Stop(VoiceId voice) {
    if (!Live(voice)) return;
    if (voice.index == kStreamIndex)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(static_cast<int>(voice.index));
}

void SdlAudio::Pause(VoiceId voice) {
    if (!Live(voice)) return;
    Channel& channel = channels_[voice.index];
    // The mixer records a pause as the tick count and reads 0 as "not paused", so a pause in
    // the first millisecond after start-up would be lost.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    if (channel.pausedTicks == 0) channel.pausedTicks = SDL_GetTicks64();
    if (voice.index == kStreamIndex)
        Mix_PauseMusic();
    else
        Mix_Pause(static_cast<int>(voice.index));
}

void SdlAudio::Resume(VoiceId voice) {
    if (!Live(voice)) return;
    Channel& channel = channels_[voice.index];
    if (channel.pausedTicks != 0) {
        channel.startTicks += SDL_GetTicks64() - channel.pausedTicks;
        channel.pausedTicks = 0;
    }
    if (voice.index == kStreamIndex) {
        Mix_ResumeMusic();
        if (streamVolume_ > 0) PauseDevice(false);
    } else {
        Mix_Resume(static_cast<int>(voice.index));
        PauseDevice(false);
    }
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (!Live(voice)) return;
    if (voice.index != kStreamIndex) {
        Mix_Volume(static_cast<int>(voice.index), MixerVolume(volume));
        return;
    }
    streamVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(MixerVolume(streamVolume_));
    if (streamVolume_ > 0 && Mix_PausedMusic() == 0) PauseDevice(false);
}

VoiceState SdlAudio::State(VoiceId voice) const {
    if (!Live(voice)) return VoiceState::Stopped;
    const bool paused = voice.index == kStreamIndex
                            ? Mix_PausedMusic() != 0
                            : Mix_Paused(static_cast<int>(voice.index)) != 0;
    return paused ? VoiceState::Paused : VoiceState::Playing;
}

double SdlAudio::Position(VoiceId voice) const {
    if (!Live(voice)) return 0;
    // The mixer keeps no play position; the wall clock since the start, less the pauses, does.
    const Channel& channel = channels_[voice.index];
    const uint64_t now = channel.pausedTicks != 0 ? channel.pausedTicks : SDL_GetTicks64();
    const double elapsed = static_cast<double>(now - channel.startTicks) / 1000.0;
    if (channel.length <= 0) return 0;
    return channel.loop ? std::fmod(elapsed, channel.length) : std::min(elapsed, channel.length);
}

}  // namespace engine
