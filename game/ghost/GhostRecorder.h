#pragma once
// Keeps the level's ghost: loads the best run when the level starts, records
// this run while it is driven (the jeep's pose at kSampleRate of the level
// timer's clock, and when each save point is reached), and at the finish
// writes the run as the new ghost when it beats the best one. The level
// timer's clock stops behind the pause panels, so time away does not count.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ghost/GhostRun.h"
#include "game/ghost/SplitTimes.h"

namespace game::ghost {

class GhostRecorder : public engine::Behaviour<GhostRecorder> {
 public:
  // Seconds of the level timer (set by the scene's builder).
  std::function<float()> clock;
  // The recorder of the running gameplay scene (null once that scene is gone).
  inline static engine::Ref<GhostRecorder> instance;

  void Start() override;
  // After the jeep and the timer have moved for the frame.
  void LateUpdate() override;
  void OnDestroy() override;

  // The jeep entered this save point: its split is taken and compared.
  void savePointReached(const engine::GameObject& savePoint);
  // The jeep crossed the finish: the run is complete.
  void finished();
  // Writes this run as the level's ghost if it is complete and beats the best
  // one; to be called inside the transaction of the finish's results. False
  // when the write failed (logged); nothing of the ghost is then left, and
  // the results around it are still to be committed.
  bool saveIfBest();

  // The level's best run, or null when it has none.
  const GhostRun* best() const { return best_ ? &*best_ : nullptr; }
  // This run so far.
  const GhostRun& run() const { return run_; }
  float now() const { return clock ? clock() : 0.0f; }

  // The save points reached in this run, and the gap at the last one (nothing
  // when the best run has no time there).
  int savePointsReached() const { return reached_; }
  std::optional<int32_t> lastGapMs() const { return lastGap_; }
  // This run against the best before it, once finished.
  const std::optional<FinishComparison>& comparison() const { return comparison_; }

 private:
  engine::GameObject* jeep();
  void sampleUpTo(float t, const Pose& now);

  int level_ = 0;
  std::optional<GhostRun> best_;
  GhostRun run_;
  engine::Ref<engine::GameObject> jeep_;
  bool seen_ = false;  // last_ and lastT_ hold a pose of this run
  Pose last_;
  float lastT_ = 0.0f;
  bool finished_ = false;
  int reached_ = 0;
  std::optional<int32_t> lastGap_;
  std::optional<FinishComparison> comparison_;
};

}  // namespace game::ghost
