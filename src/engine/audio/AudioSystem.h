#pragma once
// The engine's sound entry point: owns the backend, loads clips and folders of clips, and
// advances the backend each frame. Audio sources borrow it and must not outlive it.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

class AudioSystem {
  public:
    AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log);

    std::optional<AudioClip> LoadClip(const std::filesystem::path& file);
    // Every .wav and .ogg file under `folder` (recursively), ordered by path. Of two files with
    // the same clip name the first is kept and the other logged; a missing folder logs and
    // gives none.
    std::vector<AudioClip> LoadFolder(const std::filesystem::path& folder);

    void Update(double realDelta) { backend_->Update(realDelta); }
    double SecondsUntilUpdate() const { return backend_->SecondsUntilUpdate(); }

    AudioBackend& backend() { return *backend_; }

  private:
    std::unique_ptr<AudioBackend> backend_;
    Log& log_;
};

}  // namespace engine
