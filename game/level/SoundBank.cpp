#include "game/level/SoundBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace game {

namespace {
engine::audio::AudioSource* bankSource(engine::Engine& e, int child, engine::GameObject** holder) {
  // Looked up at every use: the bank belongs to whichever gameplay scene is running.
  engine::GameObject* bank = e.find(kSoundBankName);
  engine::GameObject* g = bank ? bank->child(static_cast<std::size_t>(child)) : nullptr;
  if (holder) *holder = g;
  return g ? g->getComponent<engine::audio::AudioSource>() : nullptr;
}
}  // namespace

std::string playBankSound(engine::Engine& e, int child) {
  engine::GameObject* holder = nullptr;
  if (auto* s = bankSource(e, child, &holder)) s->play();
  return holder ? holder->name() : std::string();
}

void setBankVolume(engine::Engine& e, int child, float volume) {
  if (auto* s = bankSource(e, child, nullptr)) s->setVolume(volume);
}

}  // namespace game
