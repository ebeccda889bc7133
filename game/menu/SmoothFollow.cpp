/*
 * Moves the camera behind its target in LateUpdate, easing heading, height and, in the menu scene,
 * horizontal position. Start decides the mode: the menu scene uses the target it was given, while
 * other scenes search repeatedly for an orbit pivot. Until a target exists, the camera is left
 * alone.
 */
#include "game/menu/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/menu/CustomCamOrbit.h"

namespace game {

namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// From a toward b by the share t, along the shorter way round, in degrees.
float lerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference is -340, which becomes 20, so the turn goes forward through 360
  // and not back. The result is not wrapped: with t at 1 it is 370.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * clamp01(t);
}

}  // namespace

void SmoothFollow::Start() {
  if (engine().scenes().activeSceneName() == kMenuScene)
    isStore = true;
  else
    invokeRepeating(&SmoothFollow::find_target, kFindFirst, kFindEvery);
}

void SmoothFollow::find_target() {
  engine::Scene& scene = gameObject().scene();
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    if (auto* orbit = scene.root(i)->getComponentInChildren<CustomCamOrbit>()) {
      target = engine::Ref<engine::GameObject>(&orbit->gameObject());
      return;
    }
}

void SmoothFollow::LateUpdate() {
  engine::GameObject* t = target.get();
  if (!t) return;
  const float dt = engine().clock().deltaTime();
  engine::Transform& cam = transform();
  const glm::vec3 aim = t->transform().position();

  const float wantedYaw = t->transform().eulerAngles().y;
  const float wantedHeight = aim.y + height;
  const glm::vec3 at = cam.position();
  const float yaw = lerpAngle(cam.eulerAngles().y, wantedYaw, rotationDamping * dt);
  // The clamped share keeps a long frame from overshooting the wanted height.
  const float h = at.y + (wantedHeight - at.y) * clamp01(heightDamping * dt);

  const glm::vec3 offset = engine::quatFromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, 1) * distance;
  glm::vec3 p = aim - offset;
  if (isStore) p = at + (p - at) * kStoreEase;
  // Height is set after the menu easing so that only heightDamping governs it.
  p.y = h;
  cam.setPosition(p);
  // Standing on the target there is no direction to look in: keep the last one.
  if (glm::length(aim - p) > 1e-6f) cam.setRotation(engine::vehicle::lookRotation(aim - p));
}

}  // namespace game
