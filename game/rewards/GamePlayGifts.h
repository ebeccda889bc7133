#pragma once
// The gameplay scenes' free-gift controller. A gift goes straight to the
// balances: it is not part of the run's coins or diamonds.
#include "engine/core/Component.h"

namespace game {

class GamePlayGifts : public engine::Behaviour<GamePlayGifts> {
 public:
  bool iscoins = false;
  bool isdaiamonds = false;
  bool islives = false;
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GamePlayGifts> instance;

  void Start() override;
  // Requests, for the gift buttons; all through the network chooser.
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
