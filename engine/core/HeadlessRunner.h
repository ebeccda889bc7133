#pragma once
// Runs the engine's frame loop with a fixed delta and no window, so tests,
// tools and the autopilot see exactly the same frames on every machine.
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

class HeadlessRunner {
 public:
  static constexpr float kDefaultDelta = 1.0f / 60.0f;

  explicit HeadlessRunner(Engine& engine, float delta = kDefaultDelta) : engine_(engine), delta_(delta) {}

  // Runs n frames.
  void frames(int n);
  // Runs as many frames as cover this many seconds of real time at the fixed delta.
  void seconds(double s);
  // Runs frames until the predicate holds or maxFrames have run; true if it held.
  template <class Pred>
  bool until(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine_.frame(delta_);
    }
    return pred();
  }

  float delta() const { return delta_; }
  Engine& engine() { return engine_; }

 private:
  Engine& engine_;
  float delta_;
};

}  // namespace engine
