#pragma once
// Read-only access to the assets folder by resource name: "LevelConfigs/12" is the file
// "<assets>/LevelConfigs/12.json". Names are relative, '/'-separated and may not leave the
// folder; refused or missing names are logged and give nullopt. Borrowed `log` must outlive it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class Resources {
  public:
    Resources(std::filesystem::path assetsDir, Log& log);

    // The whole file `name` + `extension` as bytes.
    std::optional<std::string> LoadText(std::string_view name,
                                        std::string_view extension = ".json") const;
    // Where `name` + `extension` lives (for sounds, images); the file need not exist.
    std::optional<std::filesystem::path> Path(std::string_view name,
                                              std::string_view extension) const;

    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
    Log& log_;
};

}  // namespace engine
