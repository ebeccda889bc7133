#pragma once
// On the gameplay camera: keeps its view and the camera setting the same
// both ways. The view starts as the setting says; a choice on the settings
// panel moves the camera at once; C on the keyboard goes round the views and
// the new one is kept as the setting.
#include "engine/core/Component.h"
#include "game/settings/PlayerSettings.h"

namespace engine::vehicle {
class FollowCamera;
}

namespace game::settings {

class CameraSync : public engine::Behaviour<CameraSync> {
 public:
  void Start() override;
  void Update() override;

 private:
  CameraMode applied_ = CameraMode::Follow;
  // The camera beside it on the object, found once: it lives as long as this does.
  engine::vehicle::FollowCamera* camera_ = nullptr;
};

}  // namespace game::settings
