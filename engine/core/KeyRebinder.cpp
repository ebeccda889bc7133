/*
 * Turns one key press into a binding while a wait is on. listen() stores the target, and
 * routePointers() checks each frame's input until a pointer press, a cancel key or another key
 * ends the wait through finish(). A non-null bindings_ is what marks the wait.
 */
#include "engine/core/KeyRebinder.h"

#include <utility>

namespace engine {

void KeyRebinder::install(Engine& engine) {
  engine.addModuleFirst(*this);
  engine.provide<KeyRebinder>(this);
}

void KeyRebinder::uninstall(Engine& engine) {
  engine.removeModule(*this);
  engine.provide<KeyRebinder>(nullptr);
}

void KeyRebinder::listen(KeyBindings& bindings, Action action, std::size_t slot, std::function<void(bool)> done) {
  if (listening()) finish(false);
  bindings_ = &bindings;
  action_ = action;
  slot_ = slot;
  done_ = std::move(done);
}

void KeyRebinder::cancel() {
  if (listening()) finish(false);
}

std::optional<Action> KeyRebinder::action() const {
  if (!listening()) return std::nullopt;
  return action_;
}

void KeyRebinder::finish(bool bound) {
  // Cleared before the callback runs, so a listen() made inside it finds no wait to cancel.
  bindings_ = nullptr;
  // The callback may start the next wait at once (a panel walking down its list).
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(bound);
}

void KeyRebinder::routePointers(Engine& engine) {
  if (!listening()) return;
  InputState& in = engine.input();
  for (const PointerEvent& p : in.pointerEvents())
    if (p.type == PointerEvent::Type::Down) {
      finish(false);
      return;
    }
  // Tested ahead of the scan below, so neither key gets bound here, even if another went down in
  // the same frame.
  if (in.keyDown(Key::Escape) || in.keyDown(Key::AndroidBack)) {
    in.takeKeyPresses();
    finish(false);
    return;
  }
  for (std::size_t i = static_cast<std::size_t>(Key::Unknown) + 1; i < static_cast<std::size_t>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    if (!in.keyDown(k)) continue;
    bindings_->bind(action_, slot_, k);
    in.takeKeyPresses();
    finish(true);
    return;
  }
}

}  // namespace engine
