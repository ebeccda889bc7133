#include "game/settings/ControlsApplier.h"

#include <algorithm>

namespace game {

void applyControls(const PlayerSettings& settings, engine::vehicle::SteeringSettings& steering) {
  // A value from a damaged save file must not turn the tilt backwards or off.
  steering.tiltSensitivity = static_cast<float>(std::clamp(settings.tiltSensitivity, 50, 200)) / 100.0f;
  steering.oneThumb = settings.oneThumb;
}

void ControlsApplier::pollEvents(engine::Engine& engine) {
  PlayerSettings* settings = engine.service<PlayerSettings>();
  if (auto* steering = engine.service<engine::vehicle::SteeringSettings>())
    applyControls(settings ? *settings : PlayerSettings{}, *steering);
  engine.provide<engine::KeyBindings>(settings ? &settings->keys : nullptr);
}

}  // namespace game
