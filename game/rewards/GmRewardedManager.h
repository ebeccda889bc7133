#pragma once
// A gift requester not tied to one scene: its flags are statics, kept across
// scene loads until its start handler runs again or a request changes them.
#include "engine/core/Component.h"
#include "game/ads/RewardRequests.h"

namespace engine {
class Engine;
}

namespace game {

class GmRewardedManager : public engine::Behaviour<GmRewardedManager> {
 public:
  inline static bool gpcoins = false;
  inline static bool gpdiamonds = false;
  inline static bool gplives = false;

  // Clears the flags and enters the three requests with the advertising
  // object, for as long as this object lives.
  void Start() override;
  void OnDestroy() override;
  // Requests, through the network chooser.
  void Wvfcoins();
  void Wvfdiamonds();
  void Wvflives();
  // Grants: the Player record and the toast only.
  static void AssignCoinsgift(engine::Engine& engine);
  static void AssignDiamondsgift(engine::Engine& engine);
  static void AssignLivesgift(engine::Engine& engine);

 private:
  RewardTickets tickets_;
};

}  // namespace game
