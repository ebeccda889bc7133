#pragma once
// Short-lived effects: the bursts left where a diamond or a heart was taken,
// and the celebration at the finish. Each looks after its own end.
#include "engine/core/Component.h"

namespace content::scenes {

// Grows, spins and fades out over its lifetime, then removes its object.
class BurstEffect : public engine::Behaviour<BurstEffect> {
 public:
  float lifetime = 0.8f;  // game seconds
  float spinDegreesPerSecond = 360.0f;
  float growth = 2.5f;  // scale reached at the end

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0.0f;
};

// Confetti: drifts its object downward in a wobble, looping over the screen.
class ConfettiPiece : public engine::Behaviour<ConfettiPiece> {
 public:
  float speed = 160.0f;   // canvas units per second
  float wobble = 40.0f;   // canvas units
  float phase = 0.0f;
  void Update() override;
};

}  // namespace content::scenes
