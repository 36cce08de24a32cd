/*
 * Keeps a tree of nodes with their transforms and drives attached components from Awake through
 * Start and Update to OnDestroy. Nodes live in slots addressed by index and generation, while
 * child and root lists point at them directly. Tree and activity changes bump version counters,
 * and a node recomputes its cached active state when the scene's stamp differs. Destroying a node
 * ends its id at once but parks its memory in a graveyard until CollectGarbage runs with busy_ at
 * zero.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene& Component::GetScene() const {
    return node_->GetScene();
}
Engine& Component::GetEngine() const {
    return *node_->GetScene().GetEngine();
}
bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed_ && node_->ActiveInHierarchy();
}

Node::Node(Scene& scene, NodeId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

Node::~Node() = default;

Affine2 Node::LocalMatrix() const {
    return Affine2::Make(localPosition, localScale, localEulerAngles.z);
}

Affine2 Node::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

void Node::SetWorldPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Affine2 inv = parent_->LocalToWorld().Inverse();
    const Vec2 local = inv.Apply(world.xy());
    localPosition = {local.x, local.y, world.z - parent_->LocalToWorld().tz};
}

float Node::WorldRotationZ() const {
    return LocalToWorld().RotationDegrees();
}

void Node::SetWorldRotationZ(float degrees) {
    const float parentRotation = parent_ ? parent_->WorldRotationZ() : 0.0f;
    localEulerAngles.z = degrees - parentRotation;
}

// The recursion refreshes stale ancestors on its way up, so further queries under the same stamp
// cost one comparison.
bool Node::ActiveInHierarchy() const {
    const uint64_t stamp = scene_->HierarchyStamp();
    if (activeStamp_ != stamp) {
        activeInHierarchy_ =
            activeSelf_ && !destroyed_ && (!parent_ || parent_->ActiveInHierarchy());
        activeStamp_ = stamp;
    }
    return activeInHierarchy_;
}

void Node::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    ++scene_->activationVersion_;
}

// Leaves the node in neither a child list nor roots_, so the caller must relist it, as SetParent
// does, or dispose of it, as Destroy does.
void Node::Detach() {
    ++scene_->structureVersion_;
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Taken before Detach, which clears parent_ and would reduce this to the local matrix.
    const Affine2 world = LocalToWorld();
    Detach();
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    if (worldPositionStays) {
        const Affine2 parentWorld = parent ? parent->LocalToWorld() : Affine2{};
        const Affine2 local = parentWorld.Inverse() * world;
        localPosition = local.Origin();
        const float parentScaleX = parentWorld.ScaleX(), parentScaleY = parentWorld.ScaleY();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent scale of
        // zero cannot be divided out, so the old local scale stays.
        localScale.x = parentScaleX != 0 ? world.ScaleX() / parentScaleX : localScale.x;
        localScale.y = parentScaleY != 0 ? world.ScaleY() / parentScaleY : localScale.y;
        localEulerAngles.z = world.RotationDegrees() - parentWorld.RotationDegrees();
    }
}

int Node::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    ++scene_->structureVersion_;
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after the removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C. Negative values go first, values past the end go last.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Node* Node::Find(std::string_view name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->Find(name)) return found;
    }
    return nullptr;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.node_ = this;
    ++scene_->structureVersion_;
    components_.push_back(std::move(component));
    scene_->Register(ref);
    // Holds off CollectGarbage while Awake runs, so ref is still valid to return even if Awake
    // calls Destroy on this node.
    ++scene_->busy_;
    ref.Awake();
    --scene_->busy_;
    return ref;
}

Scene::~Scene() {
    Clear();
}

void Scene::Clear() {
    // Destroy returns at once while this is set, so calls to it from OnDestroy or destructors
    // leave the lists being walked alone.
    tearingDown_ = true;
    // Reverse creation order, so later components (which may use earlier ones) go first.
    for (auto it = updateOrder_.rbegin(); it != updateOrder_.rend(); ++it)
        if (*it && !(*it)->destroyed_) {
            (*it)->destroyed_ = true;
            (*it)->OnDestroy();
        }
    updateOrder_.clear();
    updateHoles_ = 0;
    roots_.clear();
    graveyard_.clear();
    for (Slot& slot : slots_)
        if (slot.node) {
            slot.node.reset();
            ++slot.generation;
            freeSlots_.push_back(static_cast<uint32_t>(&slot - slots_.data()));
        }
    liveNodes_ = 0;
    ++structureVersion_;
    tearingDown_ = false;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    const uint32_t index = TakeSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.node = std::make_unique<Node>(*this, NodeId{index, slot.generation}, std::move(name));
    Node& node = *slot.node;
    ++liveNodes_;
    ++structureVersion_;
    if (parent) {
        node.parent_ = parent;
        parent->children_.push_back(&node);
    } else {
        roots_.push_back(&node);
    }
    return node;
}

Node* Scene::Get(NodeId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation && slot.node ? slot.node.get() : nullptr;
}

void Scene::Register(Component& component) {
    component.updateIndex_ = updateOrder_.size();
    updateOrder_.push_back(&component);
}

void Scene::DestroyRecursive(Node& node) {
    node.destroyed_ = true;
    ++structureVersion_;
    // Children first, so a parent's components can still reach live children in OnDestroy;
    // the last made first, since what was made later may use what was made before.
    const auto children = node.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyRecursive(**it);
    for (auto it = node.components_.rbegin(); it != node.components_.rend(); ++it) {
        Component& c = **it;
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        // Leaves a hole instead of erasing, because UpdateComponents may be looping over this
        // vector and the other components' updateIndex_ must stay right.
        updateOrder_[c.updateIndex_] = nullptr;
        ++updateHoles_;
        ++busy_;
        c.OnDestroy();
        --busy_;
    }
    // Looked up only after the OnDestroy calls, which may create nodes and reallocate slots_.
    Slot& slot = slots_[node.id_.index];
    // From here Get returns null for the old id, though the node itself lives on in the graveyard.
    ++slot.generation;
    freeSlots_.push_back(node.id_.index);
    --liveNodes_;
    graveyard_.push_back(std::move(slot.node));
}

void Scene::Destroy(Node& node) {
    if (node.destroyed_ || tearingDown_) return;
    node.Detach();
    DestroyRecursive(node);
}

void Scene::UpdateComponents() {
    ++busy_;
    // Components attached during this call lie past count and wait for the next one. Both loops
    // read each entry afresh because a callback may null it. A component that becomes active after
    // the first loop has passed it is skipped by the second, as started_ is still false.
    const size_t count = updateOrder_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateOrder_[i];
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateOrder_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    --busy_;
}

void Scene::CollectGarbage() {
    // collecting_ turns away a nested call made from a destructor; the loop already running picks
    // up whatever that destructor added.
    if (busy_ > 0 || collecting_) return;
    // Releasing a node runs its components' destructors, which may destroy more nodes (an
    // owned handle going away): take the batch out first, and repeat until nothing is left.
    collecting_ = true;
    while (!graveyard_.empty()) {
        auto batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
    collecting_ = false;
    // Close the gaps destroyed components left in the update order.
    if (updateHoles_ * 2 > updateOrder_.size()) {
        // Runs once more than half the entries are holes: 6 of 10 compacts, 5 of 10 does not.
        // Order is kept, and the indices are renewed because DestroyRecursive finds entries by
        // updateIndex_.
        std::erase(updateOrder_, nullptr);
        updateHoles_ = 0;
        for (size_t i = 0; i < updateOrder_.size(); ++i) updateOrder_[i]->updateIndex_ = i;
    }
}

}  // namespace engine
