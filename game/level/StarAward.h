#pragma once
// The level-complete panel's star presentation: the three star images shown
// one after another with a sound each, and the star effects lit in sequence,
// whose showing also brings up the panel's second part.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// On the level-complete panel. The panel presents its stars once each time it is shown.
class Ratingstars : public engine::Behaviour<Ratingstars> {
 public:
  engine::Ref<engine::GameObject> star1, star2, star3;  // hidden as built
  inline static engine::Ref<Ratingstars> instance;

  void OnEnable() override { ratingsystem(); }
  void Start() override { instance = this; }
  void ratingsystem();
  void star2i();
  void star3i();
};

// The star effects of the panel, lit one every `delay` seconds until as many
// as the award's stars are lit; the down arrow replays them.
class starFxController : public engine::Behaviour<starFxController> {
 public:
  std::vector<engine::Ref<engine::GameObject>> starFX;  // at least three, hidden as built
  int ea = 0;                // stars to light
  int currentEa = 0;         // stars lit so far
  float delay = 0.4f;        // seconds between two stars
  float currentDelay = 0.5f; // seconds until the next step
  bool isEnd = false;
  int idStar = 0;
  inline static engine::Ref<starFxController> myStarFxController;

  void Awake() override { myStarFxController = this; }
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
