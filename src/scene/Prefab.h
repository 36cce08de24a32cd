#pragma once
// A template of scene objects: a named recipe that builds a new node with its components and
// returns the component that stands for the object. Prefabs are compared by address; whoever
// registers one with the pools keeps it alive as long as the pools may use it.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Scene.h"

namespace tessera {

class PrefabBase {
  public:
    explicit PrefabBase(std::string name) : name_(std::move(name)) {}
    virtual ~PrefabBase() = default;
    PrefabBase(const PrefabBase&) = delete;
    PrefabBase& operator=(const PrefabBase&) = delete;

    const std::string& Name() const { return name_; }
    // False for a prefab without a recipe; such a prefab counts as missing.
    virtual bool CanBuild() const = 0;
    // A new object under `parent` (null: the scene root). Requires CanBuild().
    virtual engine::Component& BuildComponent(engine::Scene& scene, engine::Node* parent) const = 0;

  private:
    std::string name_;
};

template <class T>
class Prefab final : public PrefabBase {
  public:
    // `build` makes the node under the given parent, adds its components and returns the T.
    using Build = std::function<T&(engine::Scene& scene, engine::Node* parent)>;
    Prefab(std::string name, Build build) : PrefabBase(std::move(name)), build_(std::move(build)) {}

    bool CanBuild() const override { return static_cast<bool>(build_); }
    T& Instantiate(engine::Scene& scene, engine::Node* parent = nullptr) const {
        return build_(scene, parent);
    }
    engine::Component& BuildComponent(engine::Scene& scene, engine::Node* parent) const override {
        return Instantiate(scene, parent);
    }

  private:
    Build build_;
};

}  // namespace tessera
