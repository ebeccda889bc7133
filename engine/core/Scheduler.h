#pragma once
// Delayed calls and waiting routines. Both belong to a component and die with
// it; routines also stop when the component's object is deactivated.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class GameClock;
class DebugLog;

class Scheduler {
 public:
  Scheduler(const GameClock& clock, DebugLog& log) : clock_(clock), log_(log) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  using Call = std::function<void(Component&)>;
  // A call due `delay` game seconds from now; repeating every `interval` when it is positive.
  void addCall(Component& owner, const MethodKey& key, Call call, float delay, float interval);
  // Cancels the owner's calls of one method, or all of them when key is null.
  void cancelCalls(const Component& owner, const MethodKey* key);
  bool hasCalls(const Component& owner, const MethodKey& key) const;

  // Starts a routine and runs it up to its first wait.
  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  // Stops every routine of the owner (its object was deactivated or destroyed).
  void stopAll(const Component& owner);
  // Drops everything the owner had scheduled (it is being destroyed).
  void forget(const Component& owner);

  // The routines phase of the frame: resumes every routine whose wait is over.
  void runRoutines();
  // The delayed-calls phase: runs every call that is due, earliest first.
  void runCalls();

  std::size_t routineCount() const;
  std::size_t callCount() const;

 private:
  struct DelayedCall {
    const Component* owner;
    Ref<Component> target;
    MethodKey key;
    Call call;
    double due;
    double interval;
    std::uint64_t seq;
    bool dead = false;
  };
  struct Slot {
    RoutineId id;
    const Component* owner;
    Ref<Component> target;
    Routine::Handle handle;
    bool running = false;
    bool dead = false;
  };

  void resume(Slot& slot);
  void kill(Slot& slot);
  bool ready(const Slot& slot) const;
  void compact();

  const GameClock& clock_;
  DebugLog& log_;
  std::vector<DelayedCall> calls_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::uint64_t nextSeq_ = 1;
  RoutineId nextRoutine_ = 1;
  int callDepth_ = 0;  // >0 while runCalls iterates calls_
  int routineDepth_ = 0;
};

}  // namespace engine
