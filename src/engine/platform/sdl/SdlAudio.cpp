#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {

constexpr int kBufferFrames = 1024;
// Every sound of the game is mono: a mono mix keeps each decoded clip at the size of its
// samples (stereo would double it) and SDL sends it to every speaker.
constexpr int kMixChannels = 1;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(Log& log, double restSeconds) : log_(log), restSeconds_(restSeconds) {
    usable_ = OpenDriver();
    if (!usable_) return;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kMaxVoices);
    mixerOpen_ = true;
    quietSince_ = SDL_GetTicks64();
}

bool SdlAudio::OpenDriver() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_ && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kMixChannels,
                                    kBufferFrames) == 0) {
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
    if (subsystem_ && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, kMixChannels,
                                    kBufferFrames) == 0) {
        return true;
    }
    log_.Error(std::string("audio: cannot open even the dummy driver: ") + SDL_GetError());
    return false;
}

SdlAudio::~SdlAudio() {
    if (mixerOpen_) CloseMixer();
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::driver() const {
    const char* name = subsystem_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool SdlAudio::OpenMixer() {
    // The decoded clips are in the format of the first opening, so the device is asked for
    // exactly that again (SDL converts if the hardware now differs).
    if (Mix_OpenAudioDevice(frequency_, format_, channels_, kBufferFrames, nullptr, 0) != 0) {
        if (!openFailed_) log_.Warning(std::string("audio: cannot reopen ") + Mix_GetError());
        openFailed_ = true;
        return false;
    }
    openFailed_ = false;
    Mix_AllocateChannels(kMaxVoices);
    mixerOpen_ = true;
    quietSince_.reset();
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        if (voice.volume > 0 && voice.pausedTicks == 0 && LiveAt(i))
            StartOnMixer(i, Position({i, voice.generation}));
    }
    return true;
}

void SdlAudio::CloseMixer() {
    for (uint32_t i = 0; i < voices_.size(); ++i) LeaveMixer(i);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (stream_) Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamClip_ = 0;
    Mix_CloseAudio();
    mixerOpen_ = false;
}

bool SdlAudio::EnsureMixer() {
    return mixerOpen_ || OpenMixer();
}

// Hands a voice from the mixer to the clock: it lives on (or is found ended) by its start time.
void SdlAudio::LeaveMixer(uint32_t index) {
    Voice& voice = voices_[index];
    if (!voice.onMixer) return;
    voice.active = voice.active && LiveAt(index);
    voice.onMixer = false;
    if (index == kStreamIndex) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(static_cast<int>(index));
    }
    if (voice.slice) Mix_FreeChunk(voice.slice);
    voice.slice = nullptr;
}

// Starts a voice on the open device `at` seconds into its clip.
void SdlAudio::StartOnMixer(uint32_t index, double at) {
    Voice& voice = voices_[index];
    const std::string& name = names_[voice.clip - 1];
    voice.onMixer = false;
    if (index == kStreamIndex) {
        if (streamClip_ != voice.clip) {
            if (stream_) Mix_FreeMusic(stream_);
            stream_ = Mix_LoadMUS(streamed_[voice.clip - 1].c_str());
            streamClip_ = stream_ ? voice.clip : 0;
            if (!stream_) {
                log_.Warning("audio: cannot stream " + name + ": " + Mix_GetError());
                voice.active = false;
                return;
            }
        }
        Mix_VolumeMusic(MixerVolume(voice.volume));
        // A fade of 0 ms starts at `at` before the first buffer is mixed, where a seek after
        // the start would let one buffer from the beginning through.
        if (Mix_FadeInMusicPos(stream_, voice.loop ? -1 : 1, 0, at) < 0) {
            log_.Warning("audio: cannot play " + name + ": " + Mix_GetError());
            voice.active = false;
            return;
        }
        // The mixer seeks a streamed WAV only to a whole second; the clock follows what is
        // heard.
        const double heard = Mix_GetMusicPosition(stream_);
        if (heard >= 0 && heard < at)
            voice.startTicks += static_cast<uint64_t>(std::lround((at - heard) * 1000));
        voice.onMixer = true;
        return;
    }
    Mix_Chunk* chunk = chunks_[voice.clip - 1];
    if (voice.slice) Mix_FreeChunk(voice.slice);
    voice.slice = nullptr;
    const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_)) / 8;
    const auto skip =
        static_cast<Uint32>(std::floor(at * frequency_)) * static_cast<Uint32>(frameBytes);
    // A looping clip starts over (its clock with it): a part would loop as the whole.
    if (voice.loop && skip > 0) voice.startTicks = SDL_GetTicks64();
    if (!voice.loop && skip > 0 && skip < chunk->alen) {
        voice.slice = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (voice.slice) chunk = voice.slice;
    }
    const int channel = static_cast<int>(index);
    Mix_Volume(channel, MixerVolume(voice.volume));
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        log_.Warning("audio: cannot play " + name + ": " + Mix_GetError());
        voice.active = false;
        return;
    }
    voice.onMixer = true;
}

std::optional<AudioClip> SdlAudio::LoadClip(const std::filesystem::path& file) {
    std::string error;
    const std::optional<WavFile> wav = WavFile::ReadHeader(file, error);
    const bool streamed = usable_ && wav && wav->length() > kStreamSeconds;
    Mix_Chunk* chunk = nullptr;
    // Decoding converts to the device's format, which only an open device has.
    const bool decodable = usable_ && !streamed && EnsureMixer();
    if (decodable) {
        // The file is closed here rather than by the mixer, which leaks it when the format is
        // not one it knows.
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        // The mixer converts in a buffer sized for its widest step (32-bit float samples) and
        // keeps all of it: the clip needs only what it holds.
        if (chunk && chunk->allocated) {
            if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
                chunk->abuf = static_cast<Uint8*>(fitted);
        }
    }
    if (usable_ && !streamed && !chunk) {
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
        const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_)) / 8;
        clip.channels = channels_;
        clip.frequency = frequency_;
        clip.length = frameBytes > 0 && frequency_ > 0
                          ? static_cast<double>(chunk->alen) / frameBytes / frequency_
                          : 0;
    }
    chunks_.push_back(chunk);
    streamed_.push_back(streamed ? file : std::filesystem::path{});
    names_.push_back(clip.name);
    return clip;
}

VoiceId SdlAudio::Play(const AudioClip& clip, bool loop, float volume) {
    if (!usable_ || clip.id == 0 || clip.id > chunks_.size()) return {};
    const bool streamed = !streamed_[clip.id - 1].empty();
    if (!streamed && !chunks_[clip.id - 1]) return {};
    uint32_t index = kStreamIndex;
    if (!streamed) {
        for (uint32_t i = 0; i < kMaxVoices && index == kStreamIndex; ++i) {
            if (!LiveAt(i)) index = i;
        }
        if (index == kStreamIndex) {
            log_.Warning("audio: all voices busy, " + clip.name + " not played");
            return {};
        }
    }
    // On the stream a new play gives up the clip before.
    LeaveMixer(index);
    Voice& voice = voices_[index];
    voice.active = false;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    // A voice nobody can hear waits on the clock rather than opening the device for it.
    if (!mixerOpen_ && voice.volume > 0) OpenMixer();
    ++voice.generation;
    voice.clip = clip.id;
    voice.length = clip.length;
    voice.loop = loop;
    voice.active = true;
    voice.startTicks = SDL_GetTicks64();
    voice.pausedTicks = 0;
    if (mixerOpen_ && voice.volume > 0) {
        StartOnMixer(index, 0);
        if (!voice.active) return {};
    }
    return VoiceId{index, voice.generation};
}

bool SdlAudio::LiveAt(uint32_t index) const {
    const Voice& voice = voices_[index];
    if (!voice.active) return false;
    if (voice.onMixer) {
        return index == kStreamIndex ? Mix_PlayingMusic() != 0
                                     : Mix_Playing(static_cast<int>(index)) != 0;
    }
    if (voice.loop) return true;
    const uint64_t now = voice.pausedTicks != 0 ? voice.pausedTicks : SDL_GetTicks64();
    return static_cast<double>(now - voice.startTicks) / 1000.0 < voice.length;
}

bool SdlAudio::Live(VoiceId voice) const {
    if (!usable_ || voice.IsNull() || voice.index >= voices_.size()) return false;
    return voices_[voice.index].generation == voice.generation && LiveAt(voice.index);
}

bool SdlAudio::Needed() const {
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        if (voice.volume > 0 && (voice.onMixer || voice.pausedTicks == 0) && LiveAt(i)) return true;
    }
    return false;
}

void SdlAudio::Update(double) {
    if (!mixerOpen_) return;
    if (Needed()) {
        quietSince_.reset();
        return;
    }
    const uint64_t now = SDL_GetTicks64();
    if (!quietSince_) quietSince_ = now;
    if (static_cast<double>(now - *quietSince_) / 1000.0 >= restSeconds_) CloseMixer();
}

// Starts the device's rest from the moment the last sound stops being heard.
void SdlAudio::NoteQuiet() {
    if (mixerOpen_ && !quietSince_ && !Needed()) quietSince_ = SDL_GetTicks64();
}

double SdlAudio::SecondsUntilUpdate() const {
    double until = std::numeric_limits<double>::infinity();
    if (!mixerOpen_) return until;
    if (quietSince_) {
        const double quiet = static_cast<double>(SDL_GetTicks64() - *quietSince_) / 1000.0;
        return std::max(0.0, restSeconds_ - quiet);
    }
    // While sounds play, the device's rest begins when the last one ends.
    for (uint32_t i = 0; i < kMaxVoices; ++i) {
        const Voice& voice = voices_[i];
        if (voice.loop || voice.pausedTicks != 0 || !LiveAt(i)) continue;
        const double left = voice.length - Position({i, voice.generation});
        until = std::min(until, std::max(0.0, left) + 0.05);
    }
    return until;
}

void SdlAudio::Stop(VoiceId voice) {
    if (!Live(voice)) return;
    LeaveMixer(voice.index);
    voices_[voice.index].active = false;
    NoteQuiet();
}

void SdlAudio::Pause(VoiceId voice) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice.index];
    if (v.pausedTicks != 0) return;
    // The mixer records a pause as the tick count and reads 0 as "not paused", so a pause in
    // the first millisecond after start-up would be lost.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    v.pausedTicks = SDL_GetTicks64();
    if (v.onMixer) {
        if (voice.index == kStreamIndex) {
            Mix_PauseMusic();
        } else {
            Mix_Pause(static_cast<int>(voice.index));
        }
    }
    NoteQuiet();
}

void SdlAudio::Resume(VoiceId voice) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice.index];
    if (v.pausedTicks == 0) return;
    v.startTicks += SDL_GetTicks64() - v.pausedTicks;
    v.pausedTicks = 0;
    if (v.onMixer) {
        if (voice.index == kStreamIndex) {
            Mix_ResumeMusic();
        } else {
            Mix_Resume(static_cast<int>(voice.index));
        }
    } else if (v.volume > 0) {
        Hear(voice.index);
    }
}

// Puts a voice that waited on the clock on the device, opening it when it rests.
void SdlAudio::Hear(uint32_t index) {
    if (!mixerOpen_) {
        OpenMixer();  // starts every voice that can be heard
    } else {
        StartOnMixer(index, Position({index, voices_[index].generation}));
    }
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (!Live(voice)) return;
    Voice& v = voices_[voice.index];
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    if (v.volume == 0) {
        // Nobody hears it: it goes on by the clock, and the stream stops decoding.
        LeaveMixer(voice.index);
        NoteQuiet();
    } else if (!v.onMixer) {
        if (v.pausedTicks == 0) Hear(voice.index);
    } else if (voice.index == kStreamIndex) {
        Mix_VolumeMusic(MixerVolume(v.volume));
    } else {
        Mix_Volume(static_cast<int>(voice.index), MixerVolume(v.volume));
    }
}

VoiceState SdlAudio::State(VoiceId voice) const {
    if (!Live(voice)) return VoiceState::Stopped;
    return voices_[voice.index].pausedTicks != 0 ? VoiceState::Paused : VoiceState::Playing;
}

double SdlAudio::Position(VoiceId voice) const {
    if (!Live(voice)) return 0;
    // The mixer keeps no play position; the wall clock since the start, less the pauses, does.
    const Voice& v = voices_[voice.index];
    const uint64_t now = v.pausedTicks != 0 ? v.pausedTicks : SDL_GetTicks64();
    const double elapsed = static_cast<double>(now - v.startTicks) / 1000.0;
    if (v.length <= 0) return 0;
    return v.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
}

}  // namespace engine
