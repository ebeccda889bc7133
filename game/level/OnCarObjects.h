#pragma once
// The pickup handler on the driven jeep: when the jeep touches a coin,
// checkpoint, diamond, heart or save point, it collects it, shows feedback,
// keeps the level's counters and HUD read-outs and moves the respawn point.
// At the level's completion it writes the level's earnings.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

class OnCarObjects : public engine::Behaviour<OnCarObjects> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::ui::Text>;

  int coinscounter = 0;  // coin value collected in this level
  ObjectRef heartparticle;    // effect template copied at a heart
  ObjectRef Diamondparticle;  // effect template copied at a diamond
  TextRef levelcoins;         // HUD: coinscounter
  TextRef noofcoins;          // HUD: _noofcoinsint
  int _noofcoinsint = 0;      // coins picked up in this level
  TextRef leveldaimond;       // HUD: _leveldaimond
  int _leveldaimond = 0;      // diamonds picked up in this level
  TextRef totalextralives;    // HUD: the spare-lives balance
  ObjectRef CoinsAnimation, lifeAnimation, diamondAnimation;  // self-hiding feedback
  ObjectRef CheckpointObject;  // banner shown for 5 s after a checkpoint
  // The handler of the running gameplay scene (null once that scene is gone).
  inline static engine::Ref<OnCarObjects> instance;

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  // Writes the level's earnings; run once by the level-complete step.
  void coinscollected();
  void CheckpointOff();

 private:
  void copyEffect(const ObjectRef& effect, const engine::GameObject& at);
};

}  // namespace game
