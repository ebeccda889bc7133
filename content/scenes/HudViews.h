#pragma once
// Small views of the driving HUD that follow game state.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"

namespace content::scenes {

// Shows the on-screen steering that the current control mode uses: the arrow
// buttons, the steering wheel, or (for tilt) a phone icon.
class SteeringControlsView : public engine::Behaviour<SteeringControlsView> {
 public:
  engine::Ref<engine::GameObject> arrows, wheel, tilt;
  void Update() override;
};

// On a pedal, an arrow, the handbrake or the wheel: while it is held (by a
// finger, or the handbrake by the game) its picture takes the held colour and
// it grows a little about its centre, so a thumb feels it took. Only the
// colour's red, green and blue are set: whatever fades the controls keeps
// their alpha.
class PressedLook : public engine::Behaviour<PressedLook> {
 public:
  engine::Ref<engine::ui::Image> image;  // the control's picture (its own image, or a child's)
  glm::vec3 rest{1.0f}, held{1.0f};
  float grow = 0.08f;  // share of its size the control grows by while held

  bool isHeld() const;
  void Update() override;

 private:
  bool shown_ = false;    // the held look is on
  glm::vec2 restSize_{0.0f};
};

// The gear buttons show the gear the selector is in, however it got there (a
// button, a drag along the selector, the game): the selected one filled in
// the selected colour with a dark letter, the other dark with a light letter
// that reads on snow as on tarmac.
class GearView : public engine::Behaviour<GearView> {
 public:
  engine::Ref<engine::ui::Scrollbar> gear;  // 0 drive, 1 reverse
  engine::Ref<engine::ui::Button> drive, reverse;
  glm::vec4 selected{1.0f}, unselected{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec4 selectedLabel{0.0f, 0.0f, 0.0f, 1.0f}, unselectedLabel{1.0f};

  void Update() override;
};

}  // namespace content::scenes
