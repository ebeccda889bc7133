#pragma once
// A second free-gift controller of the menu, which asks for its video
// through the network chooser.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ARFreegifts : public engine::Behaviour<ARFreegifts> {
 public:
  // Request flags: the gift a pending video is for (at most one is set).
  bool iscoins = false;
  bool isdaiamonds = false;
  bool islives = false;
  engine::Ref<engine::GameObject> diamondsanimation;  // shown by the diamond grant
  engine::Ref<engine::GameObject> heratanimation;     // shown by the extra-life grant
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<ARFreegifts> instance;

  void Start() override;
  // Requests, for the gift buttons.
  void RACallforgiftcoins();
  void RACallforgiftdiamonds();
  void RACallforgiftlives();
  void Callforgiftcoins();
  void Callforgiftdiamonds();
  void Callforgiftlives();
  // Grants, run by the reward dispatch.
  void AssignCoinsgift();
  void AssignDiamondsgift();
  void AssignLivesgift();
};

}  // namespace game
