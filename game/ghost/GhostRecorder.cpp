#include "game/ghost/GhostRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/store/GhostTable.h"
#include "game/ghost/GhostCodec.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"

namespace game::ghost {

void GhostRecorder::Start() {
  instance = this;
  level_ = My_MenuScript::lvlnumber;
  engine::Engine& e = engine();
  const engine::GhostTable table(playerRecord(e), e.log());
  if (auto row = table.get(level_)) {
    GhostRun best;
    std::string error;
    if (decode(*row, best, error)) {
      best_ = std::move(best);
    } else {
      // A damaged ghost is only a lost ghost: the next finish replaces it.
      e.log().write("ghost: " + error + "; the level is driven without one");
    }
  }
}

void GhostRecorder::OnDestroy() {
  if (instance.get() == this) instance = {};
}

engine::GameObject* GhostRecorder::jeep() {
  engine::GameObject* j = jeep_.get();
  if (j && j->activeInHierarchy()) return j;
  // The jeep is chosen at the scene's start: look it up until it is there.
  j = engine().findWithTag("Player");
  jeep_ = j ? engine::Ref<engine::GameObject>(j) : engine::Ref<engine::GameObject>();
  return j;
}

void GhostRecorder::sampleUpTo(float t, const Pose& now) {
  // Each sample falls between two frames: it takes the pose between them at
  // its own time, so the ghost does not depend on the frame rate.
  while (run_.samples.size() < kMaxSamples) {
    const float due = static_cast<float>(run_.samples.size()) * kSampleStep;
    if (due > t) break;
    const float f = t > lastT_ ? std::clamp((due - lastT_) / (t - lastT_), 0.0f, 1.0f) : 1.0f;
    run_.samples.push_back({last_.position + (now.position - last_.position) * f,
                            glm::slerp(last_.rotation, now.rotation, f)});
  }
  last_ = now;
  lastT_ = t;
}

void GhostRecorder::LateUpdate() {
  if (finished_) return;
  engine::GameObject* j = jeep();
  if (!j) return;
  const Pose now{j->transform().position(), j->transform().rotation()};
  const float t = this->now();
  if (!seen_) {
    // The first pose seen stands for the start.
    last_ = now;
    lastT_ = 0.0f;
    seen_ = true;
  }
  sampleUpTo(t, now);
}

void GhostRecorder::savePointReached(const engine::GameObject& savePoint) {
  if (finished_) return;
  // Its place among the track's save points, which every run of the level builds alike.
  std::size_t index = 0;
  if (const engine::GameObject* parent = savePoint.parent()) {
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      const engine::GameObject* c = parent->child(i);
      if (c == &savePoint) break;
      if (c->name() == savePoint.name()) ++index;
    }
  }
  if (run_.splitsMs.size() <= index) run_.splitsMs.resize(index + 1, kNotReached);
  const int32_t ms = toMs(now());
  run_.splitsMs[index] = ms;
  ++reached_;
  lastGap_ = best_ ? splitGapMs(best_->splitsMs, index, ms) : std::nullopt;
}

void GhostRecorder::finished() {
  if (finished_) return;
  const float t = now();
  if (engine::GameObject* j = jeep(); j && seen_) sampleUpTo(t, {j->transform().position(), j->transform().rotation()});
  run_.timeMs = toMs(t);
  finished_ = true;
  comparison_ = FinishComparison{best_ ? std::optional<int32_t>(best_->timeMs) : std::nullopt, run_.timeMs};
}

bool GhostRecorder::saveIfBest() {
  if (!finished_ || run_.samples.empty() || run_.timeMs <= 0 || !comparison_ || !comparison_->newBest()) return true;
  if (run_.samples.size() >= kMaxSamples) return true;  // longer than a ghost is kept
  engine::Engine& e = engine();
  engine::GhostTable table(playerRecord(e), e.log());
  if (!table.put(encode(level_, run_))) return false;
  return true;
}

}  // namespace game::ghost
