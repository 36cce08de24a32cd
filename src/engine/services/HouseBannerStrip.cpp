#include "engine/services/HouseBannerStrip.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILoader.h"

namespace engine {

std::unique_ptr<HouseBannerStrip> HouseBannerStrip::Open(
    Scene& scene, const UIComponentRegistry& registry, Log& log, const std::filesystem::path& file,
    AdSize size, AdPosition position, std::function<void()> onTap) {
    Node* root = UILoader(registry, log).LoadFile(scene, file);
    if (!root) return nullptr;
    Node* strip = root->Find(kStrip);
    auto* rect = strip ? strip->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        log.Error("Ads: " + file.string() + " has no " + kStrip + " node");
        scene.Destroy(*root);
        return nullptr;
    }
    // At the screen's edge and across its width, as a phone's banner is: on a phone taller than
    // the design area, not at the design area's edge with a strip of the game below it; and
    // clear of a notch or a home indicator there.
    const float edge = position == AdPosition::Top ? 0.0f : 1.0f;
    rect->safeArea = true;
    rect->anchorMin = {0, edge};
    rect->anchorMax = {1, edge};
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {};
    rect->sizeDelta = {0, size.height};
    root->SetActive(false);

    std::unique_ptr<HouseBannerStrip> banner(new HouseBannerStrip(scene, *root, std::move(onTap)));
    if (auto* button = strip->GetComponent<Button>()) {
        HouseBannerStrip* self = banner.get();
        // A copy runs, since the tap may destroy the strip and with it the original.
        button->AddListener([self] {
            if (auto action = self->onTap_) action();
        });
    }
    return banner;
}

HouseBannerStrip::HouseBannerStrip(Scene& scene, Node& root, std::function<void()> onTap)
    : scene_(scene), root_(root.Id()), onTap_(std::move(onTap)) {}

HouseBannerStrip::~HouseBannerStrip() {
    if (Node* root = scene_.Get(root_)) scene_.Destroy(*root);
}

void HouseBannerStrip::SetVisible(bool visible) {
    if (Node* root = scene_.Get(root_)) root->SetActive(visible);
}

bool HouseBannerStrip::Visible() const {
    Node* root = scene_.Get(root_);
    return root && root->ActiveSelf();
}

}  // namespace engine
