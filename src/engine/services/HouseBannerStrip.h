#pragma once
// The strip of a house banner: built from an authored screen file (ui/banner.json, a Canvas above
// the game's screens and below full-screen ads) at a scene root, its adBanner node stretched
// across the screen's safe area at its top or bottom edge at the banner's height (in design
// pixels).
// Starts hidden. The strip owns its nodes and takes them down when destroyed.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdProvider.h"
#include "engine/ui/UIComponentRegistry.h"

namespace engine {

class HouseBannerStrip {
  public:
    // Null (and logged) when the file builds nothing or has no adBanner node. `onTap` runs from
    // the strip's click and may destroy the strip.
    static std::unique_ptr<HouseBannerStrip> Open(Scene& scene, const UIComponentRegistry& registry,
                                                  Log& log, const std::filesystem::path& file,
                                                  AdSize size, AdPosition position,
                                                  std::function<void()> onTap);
    ~HouseBannerStrip();
    HouseBannerStrip(const HouseBannerStrip&) = delete;
    HouseBannerStrip& operator=(const HouseBannerStrip&) = delete;

    void SetVisible(bool visible);
    bool Visible() const;

    static constexpr const char* kStrip = "adBanner";

  private:
    HouseBannerStrip(Scene& scene, Node& root, std::function<void()> onTap);

    Scene& scene_;
    NodeId root_;
    std::function<void()> onTap_;
};

}  // namespace engine
