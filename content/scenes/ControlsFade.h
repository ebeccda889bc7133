#pragma once
// The driving HUD's touch controls stand back while the keyboard or a gamepad
// drives: a desktop player sees the road, not a row of pedals they never
// touch. They fade to a faint outline in a moment (still there, still taking
// presses) and come back the moment a finger or the mouse presses anything.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace content::scenes {

class ControlsFade : public engine::Behaviour<ControlsFade> {
 public:
  // How faint the controls get, and how long the fade takes either way (real seconds).
  static constexpr float kFadedAlpha = 0.15f;
  static constexpr float kFadeSeconds = 0.3f;

  // The controls: every graphic under each of these objects fades, hidden ones too.
  std::vector<engine::Ref<engine::GameObject>> controls;

  // 0 fully shown, 1 fully faded.
  float faded() const { return faded_; }

  // The scene starts in the state the device calls for, without a fade.
  void Start() override;
  // After every Update, so a colour another component set this frame (a
  // selected gear's tint) is taken as that control's own before it is faded.
  void LateUpdate() override;

 private:
  struct Faded {
    engine::Ref<engine::ui::Graphic> graphic;
    float own = 1.0f;      // the alpha the control has of its own
    float written = 1.0f;  // the alpha this fade last gave it
  };
  bool wantsFaded() const;
  void apply();
  void collect(engine::GameObject& g, std::vector<Faded>& into);

  float faded_ = 0.0f;
  float applied_ = -1.0f;  // the fade last written to the controls (none yet)
  std::vector<Faded> graphics_;
};

// Adds the fade to the driving HUD, over its controls by their names (the
// steering arrows and wheel, the tilt hint, the pedals, the handbrake, the
// gear buttons and the gear bar).
ControlsFade& fadeControlsWhileKeysDrive(engine::GameObject& hud);

}  // namespace content::scenes
