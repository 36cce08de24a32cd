#pragma once
// Read-only access to the assets folder by resource name: "LevelConfigs/12" is the file
// "<assets>/LevelConfigs/12.json". Names are relative, '/'-separated and may not leave the
// folder; refused or missing names are logged and give nullopt. Borrowed `log` must outlive it.
// A folder may be delivered after the start (the page downloads its levels after its first
// frame): readers ask DeliveryOf before reading there.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Where a resource's folder stands: with the game (or arrived), still on its way, or its
// download failed.
enum class Delivery { Here, Coming, Failed };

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

    // `folder` (a top folder of the assets, "LevelConfigs") is delivered after the start:
    // `fetch` asks the platform for it, which answers with Delivered. Until then its names are
    // Coming; nothing is asked before RequestDeliveries.
    void DeliverLater(std::string folder, std::function<void()> fetch);
    // The platform's answer: the folder's files are in place (ok), or its download failed.
    void Delivered(std::string_view folder, bool ok);
    // Asks for every late folder not yet asked for or whose download failed: first once the
    // first frame is on the screen, again whenever a reader finds a failed folder.
    void RequestDeliveries();
    // How the folder of `name` (a resource name or a top folder) stands; Here for every folder
    // that ships with the game.
    Delivery DeliveryOf(std::string_view name) const;

  private:
    struct LateFolder {
        std::function<void()> fetch;
        Delivery state = Delivery::Coming;
        bool asked = false;
    };

    std::filesystem::path root_;
    Log& log_;
    std::map<std::string, LateFolder, std::less<>> late_;
};

}  // namespace engine
