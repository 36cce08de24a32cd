/*
 * Moves instances between two places: a pool's idle queue and the map of tracked live ones.
 * CreateOf takes from the front of the queue and records the instance; GCObject and ReturnAll drop
 * the record first and then let ReturnTracked park or destroy the instance. References may go null
 * when other code destroys a node, so each path checks them before use. Removing a pool leaves its
 * live instances in the map, which is why a return can find no pool.
 */
#include "scene/PoolManager.h"

#include <algorithm>
#include <utility>

namespace tessera {

namespace {

bool IsMissing(const PrefabBase* prefab) {
    return prefab == nullptr || !prefab->CanBuild();
}

std::string TextOf(const PrefabBase* prefab) {
    return prefab ? prefab->Name() : "null";
}

}  // namespace

void PoolManager::AddPoolOf(const PrefabBase* prefab, int amount, bool worldScale) {
    if (IsMissing(prefab)) {
        log_->Error("Object: " + TextOf(prefab) + " null! Add false");
        return;
    }
    // A second registration keeps the existing pool and does not top it up to the new amount.
    if (FindPool(prefab)) {
        log_->Warning("Pool: " + prefab->Name() + " Exist!");
        return;
    }
    Pool& pool = poolDictionaries.emplace_back(Pool{prefab, {}});
    // An amount of zero or less registers an empty pool, which builds instances on demand.
    while (static_cast<int>(pool.idle.size()) < amount) {
        engine::Component& obj = prefab->BuildComponent(GetScene(), nullptr);
        pool.idle.emplace_back(&obj);
        SetObjectParentToPool(obj, worldScale);
    }
}

engine::Component* PoolManager::CreateOf(const PrefabBase* prefab) {
    if (IsMissing(prefab)) {
        log_->Error("Object: " + TextOf(prefab) + " null! Create False");
        return nullptr;
    }
    Pool* pool = FindPool(prefab);
    // An instance built without a pool is never tracked, so GCObject will ignore it.
    if (!pool) return &prefab->BuildComponent(GetScene(), nullptr);
    engine::Component* obj = nullptr;
    // Dead entries are dropped on the way: with a queue of dead, A, B, the first pass discards the
    // dead one, the second returns A, and B stays.
    while (!obj) {
        if (pool->idle.empty()) {
            obj = &prefab->BuildComponent(GetScene(), nullptr);
        } else {
            obj = pool->idle.front().Get();  // null when other code destroyed it: skip it
            pool->idle.pop_front();
        }
    }
    obj->GetNode().SetActive(true);
    // Overwrites any entry left at this address by an instance that died while live; a plain
    // insert would keep the stale one.
    objectDictionaries.insert_or_assign(obj, Tracked{obj, prefab, nextOrder_++});
    return obj;
}

void PoolManager::GCObject(engine::Component* obj, bool worldScale) {
    auto it = FindTracked(obj);
    // Null, untracked and already returned instances all end here, so returning twice cannot queue
    // an instance twice.
    if (it == objectDictionaries.end()) return;
    const PrefabBase* prefab = it->second.prefab;
    objectDictionaries.erase(it);
    ReturnTracked(*obj, prefab, worldScale);
}

// Does nothing once the pool is removed, so live instances stay in use. The overload taking an
// instance has no such test and would destroy them all through ReturnTracked.
void PoolManager::GCAllObject(const PrefabBase* prefab) {
    if (FindPool(prefab)) ReturnAll(prefab);
}

void PoolManager::GCAllObject(engine::Component* instance) {
    auto it = FindTracked(instance);
    if (it != objectDictionaries.end()) ReturnAll(it->second.prefab);
}

void PoolManager::RemovePool(const PrefabBase* prefab) {
    auto it = std::find_if(poolDictionaries.begin(), poolDictionaries.end(),
                           [prefab](const Pool& p) { return p.prefab == prefab; });
    if (it == poolDictionaries.end()) return;
    // Take the pool out before destroying, so code reacting to a destruction sees it gone.
    Pool removed = std::move(*it);
    poolDictionaries.erase(it);
    DestroyIdle(removed);
}

void PoolManager::RemovePool(engine::Component* instance) {
    auto it = FindTracked(instance);
    if (it != objectDictionaries.end()) RemovePool(it->second.prefab);
}

// Counts references that still resolve, because entries of dead instances stay in the map until
// something looks them up or returns them.
int PoolManager::CreatedCount() const {
    return static_cast<int>(std::count_if(objectDictionaries.begin(), objectDictionaries.end(),
                                          [](const auto& entry) { return entry.second.instance; }));
}

void PoolManager::GCAll() {
    PoolManager* self = Instance();
    if (!self) return;
    // The prefabs are copied first, so the loop does not depend on the pool list staying unchanged
    // while instances are returned.
    std::vector<const PrefabBase*> prefabs;
    for (const Pool& pool : self->poolDictionaries) prefabs.push_back(pool.prefab);
    for (const PrefabBase* prefab : prefabs) self->ReturnAll(prefab);
}

void PoolManager::ClearPools(bool /*worldScale*/) {
    PoolManager* self = Instance();
    if (!self) return;
    // The member list is emptied before anything is destroyed, so code reacting to a destruction
    // finds no pools.
    std::list<Pool> removed = std::exchange(self->poolDictionaries, {});
    for (Pool& pool : removed) self->DestroyIdle(pool);
}

PoolManager::Pool* PoolManager::FindPool(const PrefabBase* prefab) {
    for (Pool& pool : poolDictionaries)
        if (pool.prefab == prefab) return &pool;
    return nullptr;
}

PoolManager::TrackedMap::iterator PoolManager::FindTracked(const engine::Component* obj) {
    auto it = objectDictionaries.find(obj);
    if (it != objectDictionaries.end() && !it->second.instance) {
        // The instance died while live; its address may now belong to another component.
        objectDictionaries.erase(it);
        return objectDictionaries.end();
    }
    return it;
}

void PoolManager::SetObjectParentToPool(engine::Component& obj, bool worldScale) {
    obj.GetNode().SetParent(&GetNode(), worldScale);
    obj.GetNode().SetActive(false);
}

void PoolManager::ReturnAll(const PrefabBase* prefab) {
    tmpLlist.clear();
    for (auto it = objectDictionaries.begin(); it != objectDictionaries.end();) {
        if (it->second.prefab == prefab) {
            // Entries leave the map before any instance is touched, since hiding or destroying a
            // node may run code that calls back into the manager.
            tmpLlist.push_back(std::move(it->second));
            it = objectDictionaries.erase(it);
        } else {
            ++it;
        }
    }
    // The map has no useful order, so sorting by hand-out number fixes the order of reuse:
    // instances numbered 9, 4 and 7 are queued as 4, 7, 9.
    std::sort(tmpLlist.begin(), tmpLlist.end(),
              [](const Tracked& a, const Tracked& b) { return a.order < b.order; });
    for (const Tracked& tracked : tmpLlist)
        if (engine::Component* obj = tracked.instance.Get()) ReturnTracked(*obj, prefab, false);
    tmpLlist.clear();
}

void PoolManager::ReturnTracked(engine::Component& obj, const PrefabBase* prefab, bool worldScale) {
    Pool* pool = FindPool(prefab);
    if (!pool) {
        GetScene().Destroy(obj.GetNode());
        return;
    }
    SetObjectParentToPool(obj, worldScale);
    pool->idle.emplace_back(&obj);
}

void PoolManager::DestroyIdle(Pool& pool) {
    // Destroys the newest first and skips entries that are already dead. Callers pass a pool taken
    // out of the list, so the queue cannot change during the walk.
    for (auto it = pool.idle.rbegin(); it != pool.idle.rend(); ++it)
        if (engine::Component* obj = it->Get()) GetScene().Destroy(obj->GetNode());
    pool.idle.clear();
}

}  // namespace tessera
