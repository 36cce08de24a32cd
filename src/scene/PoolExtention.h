#pragma once
// The game's entry to the object pools: every call goes to the current PoolManager and does
// nothing (Create returns null) while there is none.
#include "engine/core/Scene.h"
#include "scene/PoolManager.h"
#include "scene/Prefab.h"

namespace tessera {

class PoolExtention {
  public:
    PoolExtention() = delete;

    // Registers a pool for `obj` with `amount` idle instances made up front.
    template <class T>
    static void AddPool(const Prefab<T>* obj, int amount) {
        if (PoolManager* manager = PoolManager::Instance()) manager->AddPool(obj, amount, false);
    }
    // Forgets the pool of `obj` and destroys its idle instances; `amount` is not used.
    template <class T>
    static void RemovePool(const Prefab<T>* obj, int /*amount*/) {
        if (PoolManager* manager = PoolManager::Instance()) manager->RemovePool(obj);
    }
    // An active instance of `obj` at the scene root, keeping its world position.
    template <class T>
    static T* Create(const Prefab<T>* obj) {
        return Create(obj, nullptr);
    }
    // An active instance of `obj` under `parent` (null: the scene root), keeping its world
    // position.
    template <class T>
    static T* Create(const Prefab<T>* obj, engine::Node* parent) {
        PoolManager* manager = PoolManager::Instance();
        T* instance = manager ? manager->Create(obj) : nullptr;
        if (instance) instance->GetNode().SetParent(parent, true);
        return instance;
    }
    // Returns one instance to its pool.
    static void GCObject(engine::Component* obj) {
        if (PoolManager* manager = PoolManager::Instance()) manager->GCObject(obj, false);
    }
    // Returns every live instance of a prefab, given itself or one of its live instances.
    static void GCAllObject(const PrefabBase* obj) {
        if (PoolManager* manager = PoolManager::Instance()) manager->GCAllObject(obj);
    }
    static void GCAllObject(engine::Component* obj) {
        if (PoolManager* manager = PoolManager::Instance()) manager->GCAllObject(obj);
    }
};

}  // namespace tessera
