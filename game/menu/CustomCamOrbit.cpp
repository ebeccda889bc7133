/*
 * Turns its object by dragging: ondownevent and onupevent open and close the drag, and LateUpdate
 * in between turns pointer movement into yaw x and pitch y. The pitch also goes to the scene's
 * SmoothFollow as its height, so both change together.
 */
#include "game/menu/CustomCamOrbit.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/PressEvents.h"
#include "game/menu/SmoothFollow.h"

namespace game {

namespace {

// One step of a drag value toward the axis: the value stays on whole halves,
// so a slow pointer makes it flicker between two steps rather than creep.
float stepToward(float value, float axis) {
  if (value == axis) return value;
  return value < axis ? value + CustomCamOrbit::kAxisStep : value - CustomCamOrbit::kAxisStep;
}

}  // namespace

void CustomCamOrbit::Start() {
  // Starting from the present yaw keeps the first drag from swinging the object round.
  x = transform().localEulerAngles().y;
  engine::Scene& scene = gameObject().scene();
  // A SmoothFollow already set is kept; otherwise the first one found in root order is taken.
  for (std::size_t i = 0; i < scene.rootCount() && !smoothfollow; ++i)
    if (auto* follow = scene.root(i)->getComponentInChildren<SmoothFollow>())
      smoothfollow = engine::Ref<SmoothFollow>(follow);
  if (SmoothFollow* follow = smoothfollow.get())
    y = follow->height;
  else
    engine().log().write("CustomCamOrbit: no SmoothFollow in the scene, the pitch drives no camera");
}

void CustomCamOrbit::LateUpdate() {
  if (!RotateIt) return;
  const engine::InputState& in = engine().input();
  xAxis = stepToward(xAxis, in.axis("Mouse X"));
  yAxis = stepToward(yAxis, in.axis("Mouse Y"));
  x += xAxis * xSpeed * kDragRate;
  y -= yAxis * ySpeed * kDragRate;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  if (SmoothFollow* follow = smoothfollow.get()) follow->height = y;

  // Capped at 1 so that a long frame lands on the wanted rotation instead of turning past it.
  const float share = std::clamp(engine().clock().deltaTime() * kTurnRate, 0.0f, 1.0f);
  const glm::quat wanted = engine::quatFromEuler({y, x, 0.0f});
  transform().setLocalRotation(glm::slerp(transform().localRotation(), wanted, share));
}

void CustomCamOrbit::ondownevent() {
  RotateIt = true;
  engine().log().write("rotationTrue");
}

void CustomCamOrbit::onupevent() {
  RotateIt = false;
  engine().log().write("rotationFalse");
}

// The handlers hold a Ref, not this, and check it at each event, so a drag area that outlives the
// orbit calls nothing.
void CustomCamOrbit::listenTo(engine::ui::PressEvents& dragArea) {
  dragArea.onDown([self = engine::Ref<CustomCamOrbit>(this)] {
    if (CustomCamOrbit* o = self.get()) o->ondownevent();
  });
  dragArea.onUp([self = engine::Ref<CustomCamOrbit>(this)] {
    if (CustomCamOrbit* o = self.get()) o->onupevent();
  });
}

// Takes off one turn at most before limiting: 370 becomes 10, but 800 becomes 440 and ends at max
// if that is lower.
float CustomCamOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  // Not std::clamp: limits a scene set the wrong way round must not be undefined behaviour.
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

}  // namespace game
