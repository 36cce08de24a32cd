/*
 * Plays effects and music through two audio sources, looking clips up by name in a map filled at
 * start-up. Awake must run first, since it makes the sources that Init and the volume setters use;
 * Init then loads the clips and restores the stored volumes. The volumes are static and shared by
 * the static entry points, while clips and sources belong to the instance, so without one the
 * playing and setting calls do nothing.
 */
#include "services/SoundManager.h"

#include "engine/Engine.h"

namespace tessera {

void SoundManager::Awake() {
    // An object whose registration is refused stops here, with no sources and no focus
    // subscription of its own.
    if (!RegisterSingleton()) return;
    auto& engine = GetEngine();
    soundSource = std::make_unique<engine::AudioSource>(engine.audio);
    musicSource = std::make_unique<engine::AudioSource>(engine.audio);
    // Acts on losing focus only; regaining it writes nothing. The subscription is held in a
    // member, and the callback captures nothing because the Apply methods find the instance
    // themselves.
    focusSubscription = engine.OnApplicationFocus.Subscribe([](bool focused) {
        if (focused) return;
        ApplySoundVolume();
        ApplyMusicVolume();
    });
}

void SoundManager::Start() {
    Init();
}

void SoundManager::Init() {
    auto& engine = GetEngine();
    soundDict.clear();
    // The map keeps the first clip of a name; emplace ignores a later one with the same name.
    for (auto& clip : engine.audio.LoadFolder(engine.resources.Root() / soundPath))
        soundDict.emplace(clip.name, clip);

    // With nothing stored, both volumes start at 1. The stored values replace whatever the static
    // volumes held before.
    SetMusicVolume(engine.prefs.GetFloat(musicKey, 1));
    SetSoundVolume(engine.prefs.GetFloat(soundKey, 1));
    soundSource->SetVolume(soundVolume_);
    musicSource->SetVolume(musicVolume_);
    soundStateChangeEvent.Raise(soundVolume_);
    musicStateChangeEvent.Raise(musicVolume_);
}

void SoundManager::Play(const std::string& name) {
    if (auto* self = Instance()) self->PlaySound(name, soundVolume_);
}

void SoundManager::PlayMusic(const std::string& name) {
    if (auto* self = Instance()) self->PlayMusic(name, musicVolume_);
}

void SoundManager::PlaySound(const std::string& name, float volume) {
    auto found = soundDict.find(name);
    if (found == soundDict.end() || !soundSource) return;
    // The effects channel already sounds at soundVolume, and the audio layer multiplies the
    // channel volume by the one-shot scale; a scale of `volume` would play at its square (a
    // slider at 0.5 a quarter as loud). The channel carries `volume` and the scale stays 1, so
    // an effect sounds exactly at the volume asked for.
    soundSource->SetVolume(volume);
    soundSource->PlayOneShot(found->second, 1);
}

void SoundManager::PlayMusic(const std::string& name, float volume) {
    auto found = soundDict.find(name);
    if (found == soundDict.end() || !musicSource) return;
    // There is no test for the same clip, so asking for the track already playing stops it and
    // starts it again.
    musicSource->Stop();
    musicSource->SetLoop(true);
    musicSource->SetClip(found->second);
    musicSource->SetVolume(volume);
    musicSource->Play();
}

void SoundManager::PauseBg() {
    auto* self = Instance();
    if (self && self->musicSource) self->musicSource->Pause();
}

void SoundManager::ResumeBg() {
    auto* self = Instance();
    // Play is called only on a silent channel, so resuming leaves a running track alone.
    if (self && self->musicSource && !self->musicSource->isPlaying()) self->musicSource->Play();
}

float SoundManager::soundVolume() {
    return soundVolume_;
}

void SoundManager::SetSoundVolume(float value) {
    auto* self = Instance();
    if (!self) return;
    // Changed before the event, so a listener reading soundVolume() gets the new value. Without an
    // instance the old value stays.
    soundVolume_ = value;
    self->soundSource->SetVolume(value);
    soundStateChangeEvent.Raise(value);
}

float SoundManager::musicVolume() {
    return musicVolume_;
}

void SoundManager::SetMusicVolume(float value) {
    auto* self = Instance();
    if (!self) return;
    musicVolume_ = value;
    self->musicSource->SetVolume(value);
    musicStateChangeEvent.Raise(value);
}

// The setters do not write to the store, so dragging a slider costs no writes; the value is kept
// when this runs.
void SoundManager::ApplySoundVolume() {
    if (auto* self = Instance()) self->GetEngine().prefs.SetFloat(soundKey, soundVolume_);
}

void SoundManager::ApplyMusicVolume() {
    if (auto* self = Instance()) self->GetEngine().prefs.SetFloat(musicKey, musicVolume_);
}

}  // namespace tessera
