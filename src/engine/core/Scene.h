#pragma once
// Scene objects: a tree of nodes, each carrying components. The scene owns every node; a node
// owns its components. Nodes are named by generation-counted handles, so code that keeps a
// handle to a node another part destroyed sees it as dead rather than dangling.
//
// Destroying a node is immediate in every observable way (it is detached, its components get
// OnDestroy, handles to it read dead) but its memory is released only when the frame loop calls
// CollectGarbage at the end of the frame, so whatever destroyed a node (a component hook, a tween
// callback, a routine, a button handler) may go on using it until it returns.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Node;
class Scene;
using NodeId = Handle<Node>;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;  // only for components of a scene that belongs to an engine

    // Disabled components keep their place in the update order but skip Update.
    bool enabled = true;
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

  protected:
    Component() = default;
    // The creation step: runs inside AddComponent, before the component is used.
    virtual void Awake() {}
    // Before the component's first Update, at the start of the first frame pass that finds it
    // active and enabled; components start in creation order.
    virtual void Start() {}
    // Once a frame while the node is active in the hierarchy and the component is enabled, in the
    // order the components were created.
    virtual void Update() {}
    // When the node is destroyed (or the scene goes down), before the memory is released.
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    size_t updateIndex_ = 0;
    bool started_ = false;
    bool destroyed_ = false;
};

class Node {
  public:
    Node(Scene& scene, NodeId id, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeId Id() const { return id_; }
    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Node* Parent() const { return parent_; }
    const std::vector<Node*>& Children() const { return children_; }
    // Reparents under `parent` (null: the scene root). With worldPositionStays the local values are
    // recomputed so the world position, scale and rotation stay; otherwise the local values stay.
    void SetParent(Node* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

    // Local transform relative to the parent. Rotation angles are degrees; only z turns the 2D
    // drawing, x and y are carried.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vec3 WorldPosition() const { return LocalToWorld().Origin(); }
    void SetWorldPosition(Vec3 world);
    float WorldRotationZ() const;
    void SetWorldRotationZ(float degrees);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Node* child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Node* child : children_) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Depth-first search of the subtree below this node (not the node itself) by name.
    Node* Find(std::string_view name) const;

  private:
    friend class Scene;
    void Detach();
    Component& Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    NodeId id_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    // ActiveInHierarchy as of the scene's hierarchy stamp `activeStamp_`: asked for every
    // component every frame, it changes only when something is activated, moved or destroyed.
    mutable bool activeInHierarchy_ = false;
    mutable uint64_t activeStamp_ = UINT64_MAX;
};

class Scene {
  public:
    explicit Scene(Engine* engine = nullptr) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine* GetEngine() const { return engine_; }

    // A new active node, under `parent` or at the root.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Destroys the node and its subtree now, children before their parent and later siblings
    // before earlier ones (see the header comment for when memory goes).
    void Destroy(Node& node);
    Node* Get(NodeId id) const;
    bool IsAlive(NodeId id) const { return Get(id) != nullptr; }
    const std::vector<Node*>& Roots() const { return roots_; }
    size_t NodeCount() const { return liveNodes_; }
    // Changes whenever a node is created, destroyed, reparented or reordered, or gains a
    // component, so a system may keep what it found in the tree until the tree changes.
    // Activation and enabling do not count.
    uint64_t StructureVersion() const { return structureVersion_; }

    // Destroys every node now, components in reverse creation order; the scene stays usable.
    void Clear();

    // Starts components that have not started, then runs Update of every active, enabled
    // component, each in creation order. Components created during the pass start and first
    // update in the next pass.
    void UpdateComponents();
    // Releases destroyed nodes; called by the frame loop once a frame, at its end.
    void CollectGarbage();

  private:
    friend class Node;
    void Register(Component& component);
    void DestroyRecursive(Node& node);

    struct Slot {
        std::unique_ptr<Node> node;
        uint32_t generation = 1;
    };
    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Node*> roots_;
    std::vector<Component*> updateOrder_;
    size_t updateHoles_ = 0;  // destroyed components' null places in updateOrder_
    std::vector<std::unique_ptr<Node>> graveyard_;
    size_t liveNodes_ = 0;
    uint64_t structureVersion_ = 0;
    uint64_t activationVersion_ = 0;
    // Both versions only grow, so their sum changes with every change of either.
    uint64_t HierarchyStamp() const { return structureVersion_ + activationVersion_; }
    int busy_ = 0;  // > 0 while components run; garbage waits until it is 0
    bool tearingDown_ = false;
    bool collecting_ = false;
};

// A weak reference to a component: reads as null once the component's node is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* component)  // NOLINT: implicit on purpose, a Ref is a safer pointer
        : scene_(component ? &component->GetScene() : nullptr),
          node_(component ? component->GetNode().Id() : NodeId{}),
          ptr_(component) {}
    T* Get() const { return scene_ && scene_->IsAlive(node_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }

  private:
    Scene* scene_ = nullptr;
    NodeId node_;
    T* ptr_ = nullptr;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

}  // namespace engine
