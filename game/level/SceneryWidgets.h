#pragma once
// Small self-contained behaviours scene objects carry: constant spins and a
// self-hiding flash. Each acts only on its own object.
#include "engine/core/Component.h"

namespace game {

// Turns its object about its local X axis at 1000 degrees a second (wheels).
class Rotationofwheels : public engine::Behaviour<Rotationofwheels> {
 public:
  void Update() override;
};

// Turns its object about its local Z axis at 50 degrees a second. The
// track's pickups spin at this rate as drawn (MeshRenderer::spin) instead:
// the same turn at every moment, without moving their objects each frame.
class roateobject : public engine::Behaviour<roateobject> {
 public:
  static constexpr float kDegreesPerSecond = 50.0f;
  void Update() override;
};

// Hides its object 0.15 s (game clock) after each time it is shown, so a
// pickup's flash can be shown again by the next pickup.
class disableit : public engine::Behaviour<disableit> {
 public:
  void OnEnable() override;
  void Disabled();
};

}  // namespace game
