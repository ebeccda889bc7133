#pragma once
// Rebinding a key from a settings panel: the panel asks for the next key for
// an action; the next key pressed is bound to it (swapping with whatever
// action had it), Escape or the phone's back key cancels, and so does a
// press of the pointer anywhere (the player went on to something else).
//
// It runs at the start of the frame's routing, ahead of the selection focus:
// the key it takes is taken from everyone else that frame, so an arrow key
// being bound does not also move the focus and the Escape that cancels does
// not also close the panel.
#include <cstddef>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"

namespace engine {

class KeyRebinder : public EngineModule {
 public:
  // Adds the module ahead of every module added so far (install it after the
  // selection focus) and provides it as the engine's KeyRebinder service.
  void install(Engine& engine);
  void uninstall(Engine& engine);

  // Waits for the next key for the action's slot in `bindings` (which must
  // outlive the wait). `done` runs once: true when a key was bound, false
  // when the wait was cancelled. Asking again replaces a wait in progress
  // (the old one's `done` hears false).
  void listen(KeyBindings& bindings, Action action, std::size_t slot = 0, std::function<void(bool bound)> done = {});
  void cancel();

  bool listening() const { return bindings_ != nullptr; }
  // The action waiting for its key, if any.
  std::optional<Action> action() const;

  void routePointers(Engine& engine) override;

 private:
  void finish(bool bound);

  KeyBindings* bindings_ = nullptr;
  Action action_ = Action::Accelerate;
  std::size_t slot_ = 0;
  std::function<void(bool)> done_;
};

}  // namespace engine
