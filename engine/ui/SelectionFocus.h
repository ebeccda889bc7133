#pragma once
// The selected control: the one the pointer last went down on, as the
// interface's focus. A pop-up that closes "whatever was just pressed" asks it.
//
// It watches the same pointer-downs the router delivers and picks the same
// object (the nearest ancestor of the topmost graphic with a pointer handler);
// a press on nothing that takes presses clears it. Installed ahead of the
// router, so a click's listeners already find their own control selected.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

class SelectionFocus : public EngineModule {
 public:
  // Adds the module ahead of every module added so far (the pointer router
  // among them) and provides it as the engine's SelectionFocus service.
  void install(Engine& engine);

  void routePointers(Engine& engine) override;

  // The selected object; null when none is, or once it is destroyed.
  GameObject* selected() const { return selected_.get(); }
  void select(GameObject* object) { selected_ = Ref<GameObject>(object); }
  void clear() { selected_ = Ref<GameObject>(); }

 private:
  Ref<GameObject> selected_;
};

}  // namespace engine::ui
