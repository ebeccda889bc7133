/*
 * Keeps two lists tied to components, timed calls and suspended coroutines, and advances both
 * against the game clock. Each entry holds the owner's address for matching and a Ref that the run
 * passes check, dropping the entry once its target is gone. A callback or routine may add, stop or
 * cancel entries while a pass is walking the lists. Removal therefore first marks an entry dead,
 * and the depth counters hold back erasing until the outermost pass ends, which keeps indices and
 * slot references valid.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

Scheduler::~Scheduler() {
  for (auto& s : slots_)
    if (!s->dead && s->handle) s->handle.destroy();
}

void Scheduler::addCall(Component& owner, const MethodKey& key, Call call, float delay, float interval) {
  // A negative delay counts as zero. A call added from inside runCalls waits for the next pass
  // even at zero delay, since the due list is already drawn up.
  calls_.push_back({&owner, Ref<Component>(owner), key, std::move(call), clock_.time() + std::max(0.0f, delay),
                    static_cast<double>(interval), nextSeq_++});
}

void Scheduler::cancelCalls(const Component& owner, const MethodKey* key) {
  for (auto& c : calls_)
    if (c.owner == &owner && (!key || c.key == *key)) c.dead = true;
  if (callDepth_ == 0) std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
}

bool Scheduler::hasCalls(const Component& owner, const MethodKey& key) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& c) { return !c.dead && c.owner == &owner && c.key == key; });
}

void Scheduler::runCalls() {
  const double now = clock_.time();
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].dead && calls_[i].due <= now) due.push_back(i);
  // Calls due at the same time run in the order they were added.
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
  });
  ++callDepth_;
  for (std::size_t i : due) {
    // Index stays valid: calls added meanwhile are appended, and nothing is erased while iterating.
    if (calls_[i].dead) continue;
    Component* target = calls_[i].target.get();
    if (!target) {
      calls_[i].dead = true;
      continue;
    }
    if (calls_[i].interval > 0.0) {
      calls_[i].due += calls_[i].interval;
      // With an interval of 0.25 and now at 10.0, a call due at 9.9 moves to 10.15 and keeps its
      // rhythm; one due at 9.0 only reaches 9.25, so it restarts at 10.25 and the missed runs are
      // dropped.
      if (calls_[i].due <= now) calls_[i].due = now + calls_[i].interval;  // never owe a burst
    } else {
      // Marked before the call runs, so hasCalls inside it no longer counts this one and a call it
      // adds under the same key survives.
      calls_[i].dead = true;
    }
    Call call = calls_[i].call;  // the call may add calls and grow the vector
    call(*target);
  }
  --callDepth_;
  if (callDepth_ == 0) std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  // Ids count from 1, so 0 means nothing was started.
  if (!h) return 0;
  h.promise().clock = &clock_;
  slots_.push_back(std::make_unique<Slot>(Slot{nextRoutine_++, &owner, Ref<Component>(owner), h}));
  Slot& slot = *slots_.back();
  // Copied now because compact may free the slot if the routine ends in its first part.
  const RoutineId id = slot.id;
  resume(slot);
  if (routineDepth_ == 0) compact();
  return id;
}

void Scheduler::resume(Slot& slot) {
  slot.running = true;
  ++routineDepth_;
  slot.handle.resume();
  --routineDepth_;
  slot.running = false;
  if (slot.dead) {  // stopped while it ran: its frame can only go now that it is suspended
    slot.handle.destroy();
    slot.handle = {};
    return;
  }
  if (auto err = slot.handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      log_.write(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
      log_.write("routine stopped by an unknown exception");
    }
    kill(slot);
    return;
  }
  if (slot.handle.done()) kill(slot);
}

// Destroying a coroutine that is still executing is undefined, so a running slot is only marked
// and resume frees its frame.
void Scheduler::kill(Slot& slot) {
  if (slot.dead) return;
  slot.dead = true;
  if (!slot.running && slot.handle) {
    slot.handle.destroy();
    slot.handle = {};
  }
}

bool Scheduler::ready(const Slot& s) const {
  const RoutineWait& w = s.handle.promise().wait;
  // A routine suspended in frame 7 resumes in frame 8 at the earliest, even if its time is already
  // up.
  if (clock_.frameCount() <= w.suspendedFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameSeconds: return clock_.time() >= w.until;
    case RoutineWait::Kind::RealSeconds: return clock_.unscaledTime() >= w.until;
  }
  return true;
}

void Scheduler::runRoutines() {
  const std::size_t n = slots_.size();  // routines started during this pass already ran their first part
  ++routineDepth_;
  for (std::size_t i = 0; i < n; ++i) {
    Slot& s = *slots_[i];
    if (s.dead) continue;
    if (!s.target) {
      kill(s);
      continue;
    }
    if (ready(s)) resume(s);
  }
  --routineDepth_;
  if (routineDepth_ == 0) compact();
}

void Scheduler::stop(RoutineId id) {
  for (auto& s : slots_)
    if (s->id == id) kill(*s);
  if (routineDepth_ == 0) compact();
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& s : slots_)
    if (s->owner == &owner) kill(*s);
  if (routineDepth_ == 0) compact();
}

void Scheduler::forget(const Component& owner) {
  stopAll(owner);
  cancelCalls(owner, nullptr);
}

void Scheduler::compact() {
  std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->dead && !s->running; });
}

std::size_t Scheduler::routineCount() const {
  return std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->dead; });
}

std::size_t Scheduler::callCount() const {
  return std::count_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.dead; });
}

}  // namespace engine
