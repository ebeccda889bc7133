#pragma once
// The two steps every gift reveal is made of: an icon shown or hidden, and
// its chime. Either reference may be unset in a scene that leaves it out.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game::reveal {

inline void show(const engine::Ref<engine::GameObject>& icon, bool on) {
  if (engine::GameObject* g = icon.get()) g->setActive(on);
}

inline void chime(const engine::Ref<engine::audio::AudioSource>& sound) {
  if (engine::audio::AudioSource* source = sound.get()) source->play();
}

}  // namespace game::reveal
