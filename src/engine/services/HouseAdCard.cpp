#include "engine/services/HouseAdCard.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UILoader.h"

namespace engine {

namespace {

Button* ButtonIn(Node& root, const char* name) {
    Node* node = root.Find(name);
    return node ? node->GetComponent<Button>() : nullptr;
}

}  // namespace

std::unique_ptr<HouseAdCard> HouseAdCard::Open(Scene& scene, const UIComponentRegistry& registry,
                                               Log& log, const std::filesystem::path& file,
                                               bool rewarded, Actions actions) {
    Node* root = UILoader(registry, log).LoadFile(scene, file);
    if (!root) return nullptr;
    Button* close = ButtonIn(*root, kCloseButton);
    if (!close) {
        // Without a way out the card would trap the player; better no ad at all.
        log.Error("Ads: " + file.string() + " has no " + kCloseButton + " button");
        scene.Destroy(*root);
        return nullptr;
    }
    std::unique_ptr<HouseAdCard> card(new HouseAdCard(scene, *root, std::move(actions)));
    HouseAdCard* self = card.get();
    // Each click runs a copy of its action, which may destroy the card and with it the original.
    close->AddListener([self] {
        if (auto action = self->actions_.onClose) action();
    });
    if (Button* learnMore = ButtonIn(*root, kLearnMoreButton)) {
        learnMore->AddListener([self] {
            if (auto action = self->actions_.onLearnMore) action();
        });
    }
    if (Node* countdown = root->Find(kCountdown)) {
        countdown->SetActive(rewarded);
        card->countdown_ = countdown->GetComponent<Text>();
    }
    return card;
}

HouseAdCard::HouseAdCard(Scene& scene, Node& root, Actions actions)
    : scene_(scene), root_(root.Id()), actions_(std::move(actions)) {}

HouseAdCard::~HouseAdCard() {
    // The scene may have gone down first (the engine clears it before its services).
    if (Node* root = scene_.Get(root_)) scene_.Destroy(*root);
}

void HouseAdCard::ShowSecondsLeft(double seconds) {
    if (Text* text = countdown_.Get())
        text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

void HouseAdCard::ShowRewardEarned() {
    if (Text* text = countdown_.Get()) text->text = "Reward earned!";
}

}  // namespace engine
