#pragma once
// The diamond gift's reveal in the menu. The diamond grant shows this
// component's object; from then on the five diamond icons appear one by one
// with a chime, and once the last has settled the menu's diamond balance is
// refreshed, a toast confirms the gift and the object hides itself. Hiding
// the object (at the end or earlier) stops the reveal and hides every icon,
// so the next gift starts again from an empty row.
//
// The chime's source should sit outside this object: the object hides itself
// right after the last chime, and a hidden source falls silent.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class diamondAnimation : public engine::Behaviour<diamondAnimation> {
 public:
  // Scene references, set by the scene's builder: the icons in reveal order.
  engine::Ref<engine::GameObject> diamond1, diamond2, diamond3, diamond4, diamond5;
  engine::Ref<engine::audio::AudioSource> diamondAS;

  void OnEnable() override;
  void OnDisable() override;

  // The reveal, on the game clock: a time scale of 0 holds it where it is.
  engine::Routine Diamonds();
};

}  // namespace game
