#pragma once
// Validated references to engine objects. Anything that keeps an object or a
// component across frames (a delayed call, a routine, a controller's scene
// reference, a static instance pointer) holds a Ref: it reads as null once its
// target is destroyed, instead of dangling.
#include <cassert>
#include <memory>

namespace engine {

// Base of everything a Ref can point at: owns a liveness token that dies with it.
class Trackable {
 public:
  Trackable() = default;
  // A copy is a new object with a liveness of its own.
  Trackable(const Trackable&) : token_(std::make_shared<char>(0)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  // The weak side of the token; expired once the object is gone.
  std::weak_ptr<char> liveness() const { return token_; }

 protected:
  // Called when the object is destroyed, before its memory goes.
  void expire() { token_.reset(); }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit so a pointer can be assigned where a Ref is kept
    if (target) {
      token_ = target->liveness();
      ptr_ = target;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or null when it was never set or has been destroyed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its target was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  std::weak_ptr<char> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
