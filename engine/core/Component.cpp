/*
 * Takes a component through its lifecycle and hands its delayed calls and routines to the engine's
 * scheduler. Flags remember which hooks have run, so Awake and OnDestroy run at most once and each
 * OnDisable answers an earlier OnEnable. The scheduler is reached through the owner, so scheduling
 * or cancelling needs the component to be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && owner_->scene().live();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || destroyed_ || !owner_->scene().live() || !owner_->activeInHierarchy()) return;
  if (on)
    runAwakeAndEnable();
  else
    runDisable();
}

void Component::listenForMoves(bool on) {
  // Repeating the same request changes nothing, so a component adds at most one to the owner's
  // count.
  if (listening_ == on || !owner_) return;
  listening_ = on;
  if (on)
    ++owner_->moveListeners_;
  else
    --owner_->moveListeners_;
}

void Component::runAwakeAndEnable() {
  if (destroyed_) return;
  if (!awoken_) {
    // Set before the call, so an Awake that switches the component off and on again doesn't run
    // twice.
    awoken_ = true;
    Awake();
  }
  // Awake may have hidden the object or disabled the component.
  if (enabled_ && !enableSent_ && owner_->activeInHierarchy() && !destroyed_) {
    enableSent_ = true;
    OnEnable();
  }
}

void Component::runDisable() {
  // A component whose OnEnable never ran gets no OnDisable.
  if (!enableSent_) return;
  enableSent_ = false;
  OnDisable();
}

void Component::runDestroy() {
  if (destroyed_) return;
  runDisable();
  destroyed_ = true;
  if (awoken_) OnDestroy();
  // Comes after the hooks, so what OnDisable or OnDestroy scheduled is dropped too.
  engine().scheduler().forget(*this);
  expire();
}

void Component::scheduleCall(const MethodKey& key, Call call, float delay, float interval) {
  engine().scheduler().addCall(*this, key, std::move(call), delay, interval);
}

void Component::cancelCalls(const MethodKey* key) { engine().scheduler().cancelCalls(*this, key); }

bool Component::hasCalls(const MethodKey& key) const { return engine().scheduler().hasCalls(*this, key); }

RoutineId Component::startRoutine(Routine routine) {
  // A component on no object has no engine to run the routine, nor a log to say so.
  if (!owner_) return 0;
  if (destroyed_ || !owner_->activeInHierarchy() || !owner_->scene().live()) {
    engine().log().write("routine not started: object \"" + owner_->name() + "\" is not active");
    return 0;
  }
  return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }

void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

bool Component::receiveMessage(std::string_view name) {
  bool handled = false;
  for (std::size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].name != name) continue;
    // The handler may register another message, and the growing vector could move the stored
    // function while it runs; hence the copy and the loop by index.
    Call call = messages_[i].call;
    call(*this);
    handled = true;
  }
  return handled;
}

}  // namespace engine
