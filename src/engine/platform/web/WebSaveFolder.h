#pragma once
// The save folder in the browser lives in memory, mirrored to IndexedDB by the page (which
// loads it before the game starts). After each frame and each driver command the folder is
// checked for a changed preference store, and the page is asked to write the folder back at
// once: a committed write reaches IndexedDB a few milliseconds after its frame.
#include <cstdint>
#include <filesystem>

namespace engine {

class WebSaveFolder {
  public:
    explicit WebSaveFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Cheap (a few stats of in-memory files): call after every frame and every driver command.
    void Check();

  private:
    std::uint64_t Signature() const;

    std::filesystem::path folder_;
    std::uint64_t signature_ = 0;
    bool first_ = true;
};

}  // namespace engine
