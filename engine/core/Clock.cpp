#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Routine.h"

namespace engine {

void GameClock::beginFrame(double realDelta) {
  ++frame_;
  const double capped = std::clamp(realDelta, 0.0, static_cast<double>(config_.maxDelta));
  unscaledDelta_ = static_cast<float>(capped);
  unscaledTime_ += capped;
  const double scaled = capped * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;

  accumulator_ += scaled;
  const double step = config_.fixedDelta;
  int steps = static_cast<int>(accumulator_ / step);
  if (steps > config_.maxFixedSteps) {
    // More than a capped frame's worth is owed: drop it rather than spiral.
    steps = config_.maxFixedSteps;
    accumulator_ = 0.0;
  } else {
    accumulator_ -= steps * step;
    // Guard against the sum drifting a hair below zero.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
  }
  stepsDue_ = steps;
}

namespace detail {
std::uint64_t frameOf(const GameClock* c) { return c ? c->frameCount() : 0; }
double gameTimeOf(const GameClock* c) { return c ? c->time() : 0.0; }
double realTimeOf(const GameClock* c) { return c ? c->unscaledTime() : 0.0; }
}  // namespace detail

}  // namespace engine
