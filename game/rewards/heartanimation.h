#pragma once
// The extra-life gift's reveal in the menu: shown by the extra-life grant,
// it brings in the two heart icons one after the other with a chime, then
// refreshes the menu's extra-life balance, confirms the gift with a toast and
// hides itself. Hiding it (at the end or earlier) stops the reveal and hides
// both hearts.
//
// As with the diamonds, the chime's source belongs outside this object so
// the last chime outlives it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class heartanimation : public engine::Behaviour<heartanimation> {
 public:
  // Scene references, set by the scene's builder.
  engine::Ref<engine::audio::AudioSource> heartAS;
  engine::Ref<engine::GameObject> heart1, heart2;  // in reveal order

  void OnEnable() override;
  void OnDisable() override;

  // The reveal, on the game clock.
  engine::Routine Hearts();
};

}  // namespace game
