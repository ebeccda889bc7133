/*
 * Reconciles the camera's view with the camera setting by remembering in applied_ the mode both
 * sides last agreed on. In Update, the side that differs from applied_ is the one that changed,
 * and the other is brought after it. The view is compared first, so when both moved in the same
 * frame the view wins.
 */
#include "game/settings/CameraSync.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/settings/SettingsController.h"

namespace game::settings {
namespace {

using View = engine::vehicle::FollowCamera::View;

View viewOf(CameraMode m) {
  switch (m) {
    case CameraMode::Far: return View::Far;
    case CameraMode::Bumper: return View::Bumper;
    default: return View::Chase;
  }
}

CameraMode modeOf(View v) {
  switch (v) {
    case View::Far: return CameraMode::Far;
    case View::Bumper: return CameraMode::Bumper;
    default: return CameraMode::Follow;
  }
}

}  // namespace

void CameraSync::Start() {
  camera_ = gameObject().getComponent<engine::vehicle::FollowCamera>();
  const auto* wanted = engine().service<PlayerSettings>();
  if (!camera_ || !wanted) return;
  applied_ = wanted->camera;
  camera_->setView(viewOf(applied_));
}

void CameraSync::Update() {
  const auto* wanted = engine().service<PlayerSettings>();
  if (!camera_ || !wanted) return;
  if (const CameraMode shown = modeOf(camera_->view()); shown != applied_) {
    // The C key went round the views: the new one is the setting now.
    applied_ = shown;
    // Without a controller the setting stays as it was, and the next frame turns the view back to
    // it.
    if (auto* controller = engine().service<SettingsController>())
      controller->set(*findSettingKey("camera"), static_cast<int32_t>(shown));
  } else if (wanted->camera != applied_) {
    applied_ = wanted->camera;
    camera_->setView(viewOf(applied_));
  }
}

}  // namespace game::settings
