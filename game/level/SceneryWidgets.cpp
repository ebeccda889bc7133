#include "game/level/SceneryWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void Rotationofwheels::Update() { transform().rotate({engine().clock().deltaTime() * 1000.0f, 0.0f, 0.0f}); }

void roateobject::Update() {
  // Every pickup turns by the same step in a frame: work out its rotation once.
  static float lastDelta = -1.0f;
  static glm::quat step{1.0f, 0.0f, 0.0f, 0.0f};
  const float dt = engine().clock().deltaTime();
  if (dt != lastDelta) {
    lastDelta = dt;
    step = engine::quatFromEuler({0.0f, 0.0f, dt * kDegreesPerSecond});
  }
  transform().setLocalRotation(glm::normalize(transform().localRotation() * step));
}

void disableit::OnEnable() { invoke(&disableit::Disabled, 0.15f); }

void disableit::Disabled() { gameObject().setActive(false); }

}  // namespace game
