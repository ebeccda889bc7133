#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, as the engine calls it:
//   Awake       once, when the object is first active in a loaded scene
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before the component's first FixedUpdate or Update
//   FixedUpdate each fixed physics step, before the physics world steps
//   Update      each frame
//   LateUpdate  each frame, after routines and delayed calls
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, when it or its object is destroyed (only if Awake ran)
//   OnTriggerEnter(other) when a trigger volume on either side is entered
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Identifies a delayed call by its component and member function, so it can be cancelled.
struct MethodKey {
  const std::type_info* type = nullptr;
  unsigned char bytes[16] = {};
  bool operator==(const MethodKey& o) const {
    return type == o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
  }
  template <class T>
  static MethodKey of(void (T::*m)()) {
    static_assert(sizeof(m) <= sizeof(MethodKey::bytes), "member pointer too large");
    MethodKey k;
    k.type = &typeid(T);
    std::memcpy(k.bytes, &m, sizeof(m));
    return k;
  }
};

using RoutineId = std::uint64_t;

class Component : public Trackable {
 public:
  Component() = default;
  // Copies take the settings, never the owner or the lifecycle state.
  Component(const Component& o) : Trackable(o), enabled_(o.enabled_), messages_(o.messages_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  // For components that listen for moves (listenForMoves): the object moved
  // since the reader of its scene's moved list last looked (the physics, at
  // its step), and was re-parented too when `reparented` says so.
  virtual void transformMoved(bool /*reparented*/) {}

  // A fresh copy of this component for Instantiate (see Behaviour below).
  virtual std::unique_ptr<Component> clone() const = 0;

  // Which of Start, FixedUpdate, Update and LateUpdate the class has its own
  // of. The frame visits only components with one: most (colliders, meshes,
  // texts) have none. Behaviour works it out; other classes get them all.
  enum FrameHook : unsigned { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kAllHooks = 15 };
  virtual unsigned frameHooks() const { return kAllHooks; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, and its object active in a loaded scene.
  bool isActiveAndEnabled() const;

  // Delayed calls of one of this component's methods, on the game clock.
  // They die with the component; deactivating the object does not stop them.
  template <class T>
  void invoke(void (T::*method)(), float seconds) {
    scheduleCall(MethodKey::of(method), bind(method), seconds, -1.0f);
  }
  template <class T>
  void invokeRepeating(void (T::*method)(), float first, float interval) {
    scheduleCall(MethodKey::of(method), bind(method), first, interval);
  }
  template <class T>
  void cancelInvoke(void (T::*method)()) {
    const MethodKey key = MethodKey::of(method);
    cancelCalls(&key);
  }
  // Cancels every delayed call of this component.
  void cancelInvoke() { cancelCalls(nullptr); }
  template <class T>
  bool isInvoking(void (T::*method)()) const {
    return hasCalls(MethodKey::of(method));
  }

  // Starts a waiting routine owned by this component. It runs at once up to
  // its first wait. Returns 0 (and logs) when the object is not active.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Runs the handler registered for the message name; false when there is none.
  bool receiveMessage(std::string_view name);

 protected:
  // Starts or stops hearing transformMoved; the object counts its listeners,
  // so the moved objects with none cost the reader nothing.
  void listenForMoves(bool on);

  // Registers a method that sendMessage(name) on the object runs.
  template <class T>
  void onMessage(std::string name, void (T::*method)()) {
    messages_.push_back({std::move(name), bind(method)});
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;
  friend class Scene;

  // Lifecycle steps the engine drives; each runs at most when it is due.
  void runAwakeAndEnable();
  void runDisable();
  void runDestroy();

  using Call = std::function<void(Component&)>;
  template <class T>
  static Call bind(void (T::*method)()) {
    return [method](Component& c) { (static_cast<T&>(c).*method)(); };
  }
  void scheduleCall(const MethodKey& key, Call call, float delay, float interval);
  void cancelCalls(const MethodKey* key);
  bool hasCalls(const MethodKey& key) const;

  struct Message {
    std::string name;
    Call call;
  };

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableSent_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool listening_ = false;
  // frameHooks(), asked once when the component is attached: the engine's
  // per-frame lists are rebuilt often (each pickup taken, each panel shown).
  unsigned hooks_ = 0;
  std::vector<Message> messages_;
};

namespace detail {
template <class M>
struct HookOwner;
template <class C>
struct HookOwner<void (C::*)()> {
  using type = C;
};
// True when the hook named by the member pointer is declared below Component:
// an inherited hook's pointer still has Component's type.
template <class M>
constexpr bool ownHook(M) {
  return !std::is_same_v<typename HookOwner<M>::type, Component>;
}
}  // namespace detail

// Base for concrete components: supplies clone() from the copy constructor,
// and frameHooks() from which hooks the class declares.
// Base may be another abstract component class (for example a UI graphic).
template <class Self, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  unsigned frameHooks() const override {
    return (detail::ownHook(&Self::Start) ? Component::kStart : 0u) |
           (detail::ownHook(&Self::FixedUpdate) ? Component::kFixedUpdate : 0u) |
           (detail::ownHook(&Self::Update) ? Component::kUpdate : 0u) |
           (detail::ownHook(&Self::LateUpdate) ? Component::kLateUpdate : 0u);
  }
};

}  // namespace engine
