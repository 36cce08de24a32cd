/*
 * Keeps a pool of pip groups, of which the first `shown_` belong to the tray's tiles in tray
 * order. An event from the tray, the locks or the option makes `Refresh` release the groups, hand
 * them out again, recount and redraw. Between events `Update` only moves the groups after their
 * tiles, so counts and colours change in `Refresh` alone.
 */
#include "board/CopiesLeft.h"

#include <algorithm>

#include "board/LevelManager.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"

namespace tessera {

namespace {
constexpr engine::Color kFilled{0.42f, 0.31f, 0.55f, 1};
constexpr engine::Color kHollow{0.42f, 0.31f, 0.55f, 0.32f};
constexpr float kPipSize = 0.125f;
// Six pips span 5 * 0.15 + 0.125 = 0.875.
constexpr float kPipSpace = 0.15f;    // centre to centre: six fit under one slot
constexpr float kBelowTile = -0.59f;  // in the panel's strip under the tiles
constexpr float kBar = 0.03f;         // thickness of the plus's bars
}  // namespace

CopiesLeft::Count CopiesLeft::CountOf(int id) {
    Count count;
    if (const LevelManager* levels = LevelManager::Instance())
        for (const Tile* tile : levels->Tiles())
            if (tile->ID() == id) {
                ++count.left;
                if (!tile->isLock()) ++count.free;
            }
    return count;
}

// The pointer leads into `groups_`, so it holds only until the next `Refresh`, which may recount
// or grow the pool.
const CopiesLeft::Count* CopiesLeft::Shown(const Tile& tile) const {
    for (size_t i = 0; i < shown_; ++i)
        if (groups_[i].tile.Get() == &tile) return &groups_[i].count;
    return nullptr;
}

void CopiesLeft::Awake() {
    subscriptions_.push_back(tray_->OnCountChanged.Subscribe([this](int) { Refresh(); }));
    subscriptions_.push_back(LevelManager::OnLocksUpdated.Subscribe([this] { Refresh(); }));
    subscriptions_.push_back(GameOptions::OnChanged.Subscribe([this](std::string_view key, bool) {
        if (key == kOption) Refresh();
    }));
}

// Grows the pool up to index `i`; groups are reused, not destroyed. Growing can move the vector's
// elements, so a returned reference must not be kept across another call.
CopiesLeft::Group& CopiesLeft::GroupAt(size_t i) {
    while (groups_.size() <= i) {
        Group group;
        engine::Node* parent = tray_->container ? tray_->container : &tray_->GetNode();
        group.node = &GetScene().CreateNode("CopiesLeft", parent);
        auto shape = [&](engine::Vec2 size) {
            engine::Node& node = GetScene().CreateNode("Pip", group.node);
            auto& sprite = node.AddComponent<engine::SpriteRenderer>(*world_);
            sprite.SetSprite(engine::Sprite::Shape({1, 1, 1, 1}, 0.5f));
            sprite.size = size;
            sprite.sortingOrder = LevelManager::TrayOrderInLayer * 100;
            return &sprite;
        };
        for (int p = 0; p < kMaxPips; ++p) group.pips.push_back(shape({kPipSize, kPipSize}));
        group.pips.push_back(shape({kPipSize, kBar}));
        group.pips.push_back(shape({kBar, kPipSize}));
        group.node->SetActive(false);
        groups_.push_back(group);
    }
    return groups_[i];
}

void CopiesLeft::Refresh() {
    for (size_t i = 0; i < shown_; ++i) {
        groups_[i].node->SetActive(false);
        groups_[i].tile = {};
    }
    shown_ = 0;
    if (!GameOptions::IsOn(kOption)) return;
    for (Tile* tile : tray_->Tiles()) {
        Group& group = GroupAt(shown_++);
        group.tile = TileHandle(tile);
        group.count = CountOf(tile->ID());
        Draw(group);
        group.node->SetActive(true);
    }
    // Places the groups now, so a reused one is not left at its former tile's spot.
    Update();
}

void CopiesLeft::Draw(Group& group) {
    const int left = group.count.left;
    // Past kMaxPips the last place is a plus: "and more".
    const bool more = left > kMaxPips;
    // With 3 left, three pips sit at -0.15, 0 and 0.15. With 8 left, five pips start at -0.375 and
    // the plus takes the sixth place, at 0.375.
    const int dots = more ? kMaxPips - 1 : left;
    const int places = more ? kMaxPips : left;
    const float first = -0.5f * kPipSpace * static_cast<float>(places - 1);
    for (int p = 0; p < kMaxPips; ++p) {
        engine::SpriteRenderer* pip = group.pips[static_cast<size_t>(p)];
        pip->GetNode().SetActive(p < dots);
        pip->GetNode().localPosition = {first + kPipSpace * static_cast<float>(p), 0, 0};
        // Free copies first, so the filled pips read from the left.
        pip->color = p < group.count.free ? kFilled : kHollow;
    }
    const engine::Vec3 plusAt{first + kPipSpace * static_cast<float>(kMaxPips - 1), 0, 0};
    for (size_t bar = kMaxPips; bar < group.pips.size(); ++bar) {
        group.pips[bar]->GetNode().SetActive(more);
        group.pips[bar]->GetNode().localPosition = plusAt;
        // The plus stands for the copies past the dots, so it is filled when at least one of those
        // is free: 8 left with 6 free fills it, with 5 free it stays hollow.
        group.pips[bar]->color = group.count.free > dots ? kFilled : kHollow;
    }
}

void CopiesLeft::Update() {
    // The pips ride with their tile: into its slot (over the HUD with it), along the row, and
    // down as it shrinks.
    for (size_t i = 0; i < shown_; ++i) {
        Group& group = groups_[i];
        const Tile* tile = group.tile.Get();
        // The local position copied below means the same place only under a shared parent. A group
        // hidden here stays hidden until the next `Refresh`, since nothing in this loop shows it
        // again.
        if (!tile || tile->Tf->Parent() != group.node->Parent()) {
            group.node->SetActive(false);
            continue;
        }
        const engine::Vec3 at = tile->Tf->localPosition;
        const float scale = tile->Tf->localScale.x;
        group.node->localPosition = {at.x, at.y + kBelowTile * scale, at.z - 0.0005f};
        group.node->localScale = {scale, scale, 1};
        for (engine::SpriteRenderer* pip : group.pips) pip->raised = tile->IsRaised();
    }
}

}  // namespace tessera
