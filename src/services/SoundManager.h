#pragma once
// Every sound of the game: effects by clip name on one channel, one looping music track on
// another, all clips loaded from the assets folder `soundPath` at the first frame. The two
// volumes (0 to 1) are class-wide, announced on change and written to the preference store only
// when the app loses focus. A name that is not loaded is ignored.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/BaseSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"

namespace tessera {

using SoundStateChangeDelegate = std::function<void(float volume)>;

class SoundManager : public BaseSingleton<SoundManager> {
  public:
    static inline const std::string soundKey = "sound-state-";
    static inline const std::string musicKey = "music-state-";
    static inline engine::Event<float> soundStateChangeEvent;
    static inline engine::Event<float> musicStateChangeEvent;

    static void Play(const std::string& name);
    static void PlayMusic(const std::string& name);
    static void PauseBg();
    static void ResumeBg();

    static float soundVolume();
    // Holds the volume, applies it to the effects channel and raises soundStateChangeEvent.
    static void SetSoundVolume(float value);
    static float musicVolume();
    static void SetMusicVolume(float value);
    static void ApplySoundVolume();
    static void ApplyMusicVolume();

    void PlaySound(const std::string& name, float volume);
    void PlayMusic(const std::string& name, float volume);

    // Assets subfolder of the clips; set before the first frame.
    std::string soundPath = "Sounds";

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Init();

    std::map<std::string, engine::AudioClip> soundDict;
    std::unique_ptr<engine::AudioSource> soundSource;
    std::unique_ptr<engine::AudioSource> musicSource;
    engine::Subscription focusSubscription;

    static inline float soundVolume_ = 1;
    static inline float musicVolume_ = 1;
};

}  // namespace tessera
