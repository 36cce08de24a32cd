#pragma once
// The save folder in the browser lives in memory, mirrored to IndexedDB by the page (which
// loads it before the game starts). After each frame the folder is checked for a changed
// preference store, and the page is asked to write the folder back: a committed write reaches
// IndexedDB within a fraction of a second, and the page also writes it back when hidden.
#include <cstdint>
#include <filesystem>

namespace engine {

class WebSaveFolder {
  public:
    explicit WebSaveFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Cheap (a few stats of in-memory files): call after every frame and every driver command.
    void Check();
    // Writes the folder back now (the page is being hidden or closed).
    static void Flush();

  private:
    std::uint64_t Signature() const;

    std::filesystem::path folder_;
    std::uint64_t signature_ = 0;
    bool first_ = true;
};

}  // namespace engine
