#pragma once
// A copy of the built assets folder in which a test replaces a few files: every other entry is
// a symbolic link to the shipped one, so a damaged catalogue or layout costs no full copy.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace tessera::testing {

class AssetsOverlay {
  public:
    AssetsOverlay() : dir_("assets"), root_(dir_.path() / "assets") {
        Mirror(TESSERA_ASSETS_DIR, root_);
    }

    // Replaces the file at `relative` ("LevelConfigs/1.json") with `text`; each folder on the way
    // becomes a real folder whose other entries still link to the shipped ones.
    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::path shipped = TESSERA_ASSETS_DIR, here = root_;
        for (const auto& part : relative.parent_path()) {
            shipped /= part;
            here /= part;
            if (std::filesystem::is_symlink(here)) {
                std::filesystem::remove(here);
                Mirror(shipped, here);
            }
        }
        const std::filesystem::path file = root_ / relative;
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }

    // The option pair that points the game at this folder (the last --assets counts).
    std::vector<std::string> Options() const { return {"--assets", root_.string()}; }

  private:
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }

    engine::test::TempDir dir_;
    std::filesystem::path root_;
};

}  // namespace tessera::testing
