#pragma once
// Scene 0, the first-launch scene: the opening screen (the game's title over
// a jeep standing on a stretch of track), the percentage while the menu
// loads, and the privacy consent panel, hidden as built, with the policy's
// summary typing itself out and the read and accept buttons.
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content::scenes {

inline constexpr std::string_view kStartupSceneName = "FirstLaunch";

// The policy's summary on the consent panel.
extern const char* const kPrivacySummary;

void buildStartupScene(engine::Scene& scene);

// Registers scene 0 under its build index.
void registerStartupScene(engine::SceneManager& scenes);

}  // namespace content::scenes
