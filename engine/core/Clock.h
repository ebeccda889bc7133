#pragma once
// The game clock. Game logic reads only this clock: the scaled time that the
// time scale slows or stops, the unscaled time for the few real-time waits,
// and the fixed physics step accumulated on scaled time.
#include <cstdint>

namespace engine {

struct ClockConfig {
  float fixedDelta = 1.0f / 60.0f;  // one physics step, in game seconds
  float maxDelta = 0.25f;           // one frame never counts for more than this (hitches)
  int maxFixedSteps = 16;           // fixed steps run in one frame at most
};

class GameClock {
 public:
  explicit GameClock(ClockConfig config = {}) : config_(config) {}

  // Starts a new frame that took realDelta seconds of wall time.
  void beginFrame(double realDelta);

  // 1 while playing, 0 stopped, 0.0001 near-frozen; negative values read as 0.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

  // This frame's game-time delta (inside a fixed step: the fixed step).
  float deltaTime() const { return inFixedStep_ ? config_.fixedDelta : deltaTime_; }
  // This frame's real delta, capped like the game delta but never scaled.
  float unscaledDeltaTime() const { return unscaledDelta_; }
  // Game seconds since start (the sum of scaled deltas).
  double time() const { return time_; }
  // Real seconds since start (the sum of unscaled deltas).
  double unscaledTime() const { return unscaledTime_; }
  // Frames begun since start; the first frame is 1.
  std::uint64_t frameCount() const { return frame_; }

  float fixedDeltaTime() const { return config_.fixedDelta; }
  // Number of fixed steps due this frame (taken from the accumulator by beginFrame).
  int fixedStepsDue() const { return stepsDue_; }
  // Game time not yet consumed by fixed steps (for interpolation).
  double fixedAccumulator() const { return accumulator_; }

  // True while the engine runs fixed steps, so deltaTime() reads the fixed step.
  void setInFixedStep(bool on) { inFixedStep_ = on; }

  const ClockConfig& config() const { return config_; }

 private:
  ClockConfig config_;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double accumulator_ = 0.0;
  int stepsDue_ = 0;
  std::uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
