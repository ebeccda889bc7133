#pragma once
// On the gameplay camera: keeps its view and the camera setting the same
// both ways. The view starts as the setting says; a choice on the settings
// panel moves the camera at once; C on the keyboard goes round the views and
// the new one is kept as the setting.
#include "engine/core/Component.h"
#include "game/settings/PlayerSettings.h"

namespace game::settings {

class CameraSync : public engine::Behaviour<CameraSync> {
 public:
  void Start() override;
  void Update() override;

 private:
  CameraMode applied_ = CameraMode::Follow;
};

}  // namespace game::settings
