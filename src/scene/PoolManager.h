#pragma once
// Recycles scene objects instead of destroying them. One pool per prefab holds idle instances,
// hidden under the manager's node and taken oldest first; every instance handed out by a pool is
// tracked with its prefab until it is returned. Pooled objects are components: the operations
// act on the node that carries the component. The manager owns the idle instances; a live one
// belongs to its user until returned. Prefabs are keyed by address and must outlive their pool.
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseSingleton.h"
#include "engine/core/Log.h"
#include "scene/Prefab.h"

namespace tessera {

class PoolManager : public BaseSingleton<PoolManager> {
  public:
    struct Pool {
        const PrefabBase* prefab;
        std::deque<engine::Ref<engine::Component>> idle;  // oldest first
    };

    // Messages go to `log`, which must outlive the manager.
    explicit PoolManager(engine::Log& log) : log_(&log) {}

    // The pools in registration order. Idle entries may read null when other code destroyed them.
    const std::list<Pool>& PoolDictionaries() const { return poolDictionaries; }

    // Registers a pool for `prefab` and makes `amount` idle instances. `worldScale` keeps the
    // world position when parking under the manager; otherwise the local values stay.
    template <class T>
    void AddPool(const Prefab<T>* prefab, int amount, bool worldScale) {
        AddPoolOf(prefab, amount, worldScale);
    }
    // An active instance of `prefab`, from its pool (tracked) or, without a pool, a fresh
    // untracked one. Null when the prefab is missing.
    template <class T>
    T* Create(const Prefab<T>* prefab) {
        return static_cast<T*>(CreateOf(prefab));
    }
    // Returns a tracked instance to the back of its pool; anything else is left as it is. An
    // instance whose pool has been removed is destroyed, since nothing can take it again.
    void GCObject(engine::Component* obj, bool worldScale);
    // Returns every live instance of the prefab (given itself or by one of its live instances).
    void GCAllObject(const PrefabBase* prefab);
    void GCAllObject(engine::Component* instance);
    // Destroys the idle instances of the pool (given by prefab or by a live instance) and forgets
    // the pool; its live instances stay tracked.
    void RemovePool(const PrefabBase* prefab);
    void RemovePool(engine::Component* instance);
    // The number of live tracked instances.
    int CreatedCount() const;

    // Returns every live instance of every pool of the current manager.
    static void GCAll();
    // Destroys the idle instances of every pool of the current manager and forgets all pools;
    // `worldScale` is not used.
    static void ClearPools(bool worldScale);

  private:
    struct Tracked {
        engine::Ref<engine::Component> instance;
        const PrefabBase* prefab;
        uint64_t order;  // when it was handed out; keeps return-all deterministic
    };
    using TrackedMap = std::unordered_map<const engine::Component*, Tracked>;

    void AddPoolOf(const PrefabBase* prefab, int amount, bool worldScale);
    engine::Component* CreateOf(const PrefabBase* prefab);
    Pool* FindPool(const PrefabBase* prefab);
    // The live tracked entry of `obj`; drops an entry whose instance has died.
    TrackedMap::iterator FindTracked(const engine::Component* obj);
    void SetObjectParentToPool(engine::Component& obj, bool worldScale);
    void ReturnAll(const PrefabBase* prefab);
    void ReturnTracked(engine::Component& obj, const PrefabBase* prefab, bool worldScale);
    void DestroyIdle(Pool& pool);

    engine::Log* log_;
    std::list<Pool> poolDictionaries;  // a list, so a pool stays put while instances are built
    TrackedMap objectDictionaries;
    std::vector<Tracked> tmpLlist;
    uint64_t nextOrder_ = 0;
};

}  // namespace tessera
