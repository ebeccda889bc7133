#pragma once
// The garage camera's follower, on the camera: after each frame's updates it
// stands `distance` behind its target (along the target's heading) and
// `height` above it, and looks at it. The heading and the height ease at the
// scene's damping rates; in the menu scene the position eases too, so a jump
// of the target (another jeep's pivot) is a glide, not a cut.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class SmoothFollow : public engine::Behaviour<SmoothFollow> {
 public:
  // The scene where the camera glides rather than jumps.
  static constexpr std::string_view kMenuScene = "MainMenu";
  // Outside the menu the target is looked up this long after the start, then again at each interval.
  static constexpr float kFindFirst = 2.5f;
  static constexpr float kFindEvery = 1.0f;
  // Share of the remaining way the menu camera covers each frame.
  static constexpr float kStoreEase = 0.4f;

  bool isStore = false;
  engine::Ref<engine::GameObject> target;  // the object followed
  float distance = 10.0f;                  // behind the target, horizontally
  // Above the target; in the garage the orbit writes its pitch here, degrees as scene units.
  float height = 0.0001f;
  float rotationDamping = 0.0f;  // heading easing rate, per second
  float heightDamping = 0.0f;    // height easing rate, per second

  void Start() override;
  void LateUpdate() override;

  // Follows the scene's orbit pivot; with none in the scene the target stays as it was.
  void find_target();
};

}  // namespace game
