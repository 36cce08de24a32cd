#pragma once
// A scene component of which one instance per class is live at a time, reached through
// `T::Instance()`. The first component created becomes the instance; a later one, while the
// first lives, destroys its whole node during its creation step. The registration is dropped
// when the instance is destroyed, so a component created after that takes over.
#include "engine/core/Scene.h"

namespace tessera {

template <class T>
class BaseSingleton : public engine::Component {
  public:
    // The live instance, or null when there is none or its node has been destroyed.
    static T* Instance() { return instance_.Get(); }

  protected:
    // Derived classes that need a creation step of their own override Awake and begin with
    // `if (!RegisterSingleton()) return;` so a duplicate does no further work.
    void Awake() override { RegisterSingleton(); }

    // Derived classes that override OnDestroy call this one too.
    void OnDestroy() override {
        if (registered_) instance_ = {};
        registered_ = false;
    }

    // Registers this component as the instance. When another instance is live it destroys this
    // component's node at once and returns false; the node's memory stays until the scene's next
    // safe point, so the caller may still return normally.
    bool RegisterSingleton() {
        if (Instance() != nullptr) {
            if (!registered_) GetScene().Destroy(GetNode());
            return registered_;
        }
        instance_ = dynamic_cast<T*>(this);
        registered_ = instance_.Get() != nullptr;
        return registered_;
    }

  private:
    static inline engine::Ref<T> instance_;
    bool registered_ = false;
};

}  // namespace tessera
