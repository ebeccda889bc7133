#pragma once
// Waiting routines: C++20 coroutines a component starts with startRoutine().
//
//   engine::Routine Blink() {
//     while (true) { lamp->setActive(!lamp->activeSelf()); co_await engine::Seconds{0.5f}; }
//   }
//
// A routine runs at once up to its first wait, then is resumed by the engine in
// the routines phase of a later frame. Every wait lasts at least until the next
// frame. A routine stops when its object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class GameClock;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  std::uint64_t suspendedFrame = 0;
  double until = 0.0;  // game or real time at which the wait ends
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    const GameClock* clock = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the scheduler, which destroys it when it ends.
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
std::uint64_t frameOf(const GameClock* clock);
double gameTimeOf(const GameClock* clock);
double realTimeOf(const GameClock* clock);
}  // namespace detail

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::NextFrame, detail::frameOf(p.clock), 0.0};
  }
  void await_resume() const noexcept {}
};

// Resume once this many seconds of game time (scaled by the time scale) have passed.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::GameSeconds, detail::frameOf(p.clock), detail::gameTimeOf(p.clock) + seconds};
  }
  void await_resume() const noexcept {}
};

// Resume once this many seconds of real time have passed, whatever the time scale.
struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = {RoutineWait::Kind::RealSeconds, detail::frameOf(p.clock), detail::realTimeOf(p.clock) + seconds};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
