#pragma once
// The garage camera that orbits the shown jeep. It sits on the orbit pivot:
// while the player holds the garage's drag area, horizontal pointer movement
// turns the pivot's yaw and vertical movement its pitch, and the pitch is
// also the height the camera's follower keeps above the pivot.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class PressEvents;
}

namespace game {

class SmoothFollow;

class CustomCamOrbit : public engine::Behaviour<CustomCamOrbit> {
 public:
  // Each frame the drag values move this much toward the pointer's axes.
  static constexpr float kAxisStep = 0.5f;
  // The drag values are turned into degrees per frame at this fixed rate, not by the frame time.
  static constexpr float kDragRate = 0.02f;
  // The pivot turns this much of the way to its wanted rotation per second.
  static constexpr float kTurnRate = 10.0f;

  // A drag of the garage camera is in progress.
  inline static bool RotateIt = false;

  engine::Ref<SmoothFollow> smoothfollow;  // the scene's follower, found at the start
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;  // lowest pitch, degrees
  float yMaxLimit = 80.0f;   // highest pitch, degrees
  float x = 0.0f;            // yaw, degrees
  float y = 0.0f;            // pitch, degrees
  float xAxis = 0.0f;        // drag values, always whole halves
  float yAxis = 0.0f;

  void Start() override;
  void LateUpdate() override;

  // The press on the drag area starts / ends.
  void ondownevent();
  void onupevent();
  // Makes the element the drag area of this orbit.
  void listenTo(engine::ui::PressEvents& dragArea);

  // The angle brought once into -360..360 from just outside it, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
};

}  // namespace game
