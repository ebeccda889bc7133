#pragma once
// The engine context: the clock, input, log, scenes, scheduler and services,
// and the frame loop. There is no global engine: components reach theirs
// through engine(), and everything else is passed one explicitly.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AppEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

// An engine subsystem plugged into fixed points of the frame (UI routing,
// physics, rendering, the platform's event pump). Hooks run in the order the
// modules were added.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void pollEvents(Engine&) {}
  virtual void routePointers(Engine&) {}
  virtual void fixedStep(Engine&, float /*dt*/) {}
  virtual void render(Engine&) {}
  virtual void endFrame(Engine&) {}
};

struct EngineConfig {
  ClockConfig clock;
  int screenWidth = 1280;
  int screenHeight = 720;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  InputState& input() { return input_; }
  // Focus, background and gamepad removal, as the platform reports them.
  AppEvents& appEvents() { return appEvents_; }
  DebugLog& log() { return log_; }
  const DebugLog& log() const { return log_; }
  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }

  // Screen size in pixels (the window's drawable size, or the headless size).
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }

  // Non-owning registry of services (the store, the toast, the URL opener...).
  template <class T>
  void provide(T* service) {
    const void* key = serviceKey<std::remove_cv_t<T>>();
    for (auto& [k, s] : services_)
      if (k == key) {
        s = service;
        return;
      }
    services_.emplace_back(key, service);
  }
  template <class T>
  T* service() const {
    const void* key = serviceKey<std::remove_cv_t<T>>();
    for (const auto& [k, s] : services_)
      if (k == key) return static_cast<T*>(s);
    return nullptr;
  }

  void addModule(EngineModule& m) { modules_.push_back(&m); }
  // Ahead of every module added so far (an overlay that must see the pointer first).
  void addModuleFirst(EngineModule& m) { modules_.insert(modules_.begin(), &m); }
  void removeModule(EngineModule& m) { std::erase(modules_, &m); }

  // One frame that took realDelta seconds of wall time. The order, every frame:
  //   1. platform events        (modules: pollEvents; AppEvents reach their listeners as posted)
  //   2. input state            (queued keys and pointers become this frame's)
  //   3. UI pointer routing     (modules: routePointers; clicks fire here)
  //   4. fixed steps due        (pending Starts; per step FixedUpdate, then
  //                              modules: fixedStep = physics, then trigger enters)
  //   5. Start, then Update
  //   6. routines, then delayed calls that are due
  //   7. LateUpdate
  //   8. render                 (modules: render)
  //   9. end of frame           (modules: endFrame; deferred and timed destroys;
  //                              scene build step and activation)
  void frame(double realDelta);

  // A copy of the template and its subtree under the parent (null: a root of
  // the active scene). The copy's lifecycle starts if it is active.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroys the object (and its subtree) at the end of this frame, or once
  // `delay` game seconds have passed.
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Component& component);

  // The first active object with the tag (the active scene first, then the survivors).
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // The first active object with the name, or with the path "Canvas/Panel/Play".
  GameObject* find(std::string_view nameOrPath) const;

  // Internal: the set of objects or components changed; the update lists are rebuilt.
  void markStructureChanged() { structureDirty_ = true; }

 private:
  friend class Scene;
  // Runs OnDisable/OnDestroy for the subtree and drops what it scheduled; the
  // caller frees the memory.
  void teardown(GameObject& object);
  void copyInto(GameObject& dst, const GameObject& src);
  // The components each phase of the frame visits, in scene order: those
  // with the phase's hook, and those not started yet.
  struct FrameLists {
    std::vector<Component*> fixedUpdate, update, lateUpdate, unstarted;
  };
  static bool runnable(const Component* c);
  static void collect(GameObject& g, FrameLists& out);
  template <void (Component::*Hook)()>
  static void runAll(const std::vector<Component*>& list);
  void rebuildUpdateList();
  void runStarts();
  void applyDestroys();

  EngineConfig config_;
  GameClock clock_;
  InputState input_;
  AppEvents appEvents_;
  DebugLog log_;
  Scheduler scheduler_;
  SceneManager scenes_;
  int screenW_, screenH_;
  // A service type's key: the address of a variable of its own. Services are
  // asked for many times a frame (each sound, the steering, the key
  // bindings), where hashing a type's name costs more than the few compares
  // of a short list.
  template <class T>
  static const void* serviceKey() {
    static const char key = 0;
    return &key;
  }
  std::vector<std::pair<const void*, void*>> services_;
  std::vector<EngineModule*> modules_;
  FrameLists lists_;
  bool structureDirty_ = true;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<TimedDestroy> timedDestroy_;
};

}  // namespace engine
