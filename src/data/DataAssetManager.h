#pragma once
// A catalogue manager: loads a working copy of its authored asset, knows the current item and
// announces each change of it. `T` is the manager, `G` the asset and `A` the item type.
#include <string>

#include "core/BaseSingleton.h"
#include "engine/Engine.h"

namespace tessera {

template <class T, class G, class A>
class DataAssetManager : public BaseSingleton<T> {
  public:
    // Raised with (current, last) when the current item changes; last is null the first time.
    static inline engine::Event<A*, A*> OnChanged;

    A* Current() const { return current; }
    void SetCurrentItem(A* value) {
        A* l = Last;
        current = value;
        if (value == l) return;
        OnValueChange(value, l);
        OnChanged.Raise(value, l);
        Last = value;
    }
    G& Datas() { return datas_; }

    static A* CurrentItem() {
        auto* self = T::Instance();
        return self ? self->current : nullptr;
    }
    static std::vector<A>* Items() {
        auto* self = T::Instance();
        return self ? &self->datas_.items : nullptr;
    }

    // Copies the authored asset and runs the copy's load, which sets the current item.
    virtual engine::Routine LoadData() {
        datas_ = datas;
        co_await this->GetEngine().routines.Start(
            datas_.Load(this->GetEngine(), [this](A* item) { SetCurrentItem(item); }), *this);
    }
    void SaveData() { datas.Save(this->GetEngine()); }

    A* Last = nullptr;

  protected:
    // The authored asset (set by the scene, read from `resource` at creation).
    explicit DataAssetManager(std::string resource) : resource_(std::move(resource)) {}
    void Awake() override {
        if (!this->RegisterSingleton()) return;
        ReadAsset(datas, this->GetEngine(), resource_);
    }
    virtual void OnValueChange(A*, A*) {}

    G datas;

  private:
    std::string resource_;
    G datas_;
    A* current = nullptr;
};

// A manager of choosable items: the player's choice is stored.
template <class T, class G, class A>
class DataItemAssetManager : public DataAssetManager<T, G, A> {
  public:
    static void SetCurrent(A* item) {
        auto* self = T::Instance();
        if (!self || !item) return;
        self->SetCurrentItem(item);
        self->Datas().UpdateCurrent(self->GetEngine(), item->id);
    }

  protected:
    using DataAssetManager<T, G, A>::DataAssetManager;
};

}  // namespace tessera
