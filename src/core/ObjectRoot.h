#pragma once
// A component base that keeps its own node at hand as `Tf`, set in the creation step. The node
// owns the component, so `Tf` is valid for the component's whole life.
#include "engine/core/Scene.h"

namespace tessera {

class ObjectRoot : public engine::Component {
  public:
    engine::Node* Tf = nullptr;

  protected:
    // Derived classes that override Awake call this one first.
    void Awake() override { Tf = &GetNode(); }
};

}  // namespace tessera
