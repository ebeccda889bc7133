#pragma once
// The free-gift controllers' common shape: three request flags (coins,
// diamonds, extra lives; at most one set), six requests for the gift buttons,
// three grants for the reward dispatch, and the instance of the running
// scene. Freegifts, ARFreegifts and GamePlayGifts are this shape; how each
// asks for its video, where it stands in the dispatch's order and how its
// grants refresh the screen are one table in Rewards.cpp.
#include "engine/core/Component.h"
#include "game/ads/RewardRequests.h"

namespace game {

template <class Self>
class GiftController : public engine::Behaviour<Self> {
 public:
  // Request flags: the gift a pending video is for.
  bool iscoins = false;
  bool isdaiamonds = false;
  bool islives = false;
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<Self> instance;

  // Scene start: becomes the instance, clears the flags and enters the three
  // requests with the advertising object.
  void Start() override;
  void OnDestroy() override;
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

 private:
  RewardTickets tickets_;
};

}  // namespace game
