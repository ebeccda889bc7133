#pragma once
// Addresses, names and ad identifiers the game uses. The app fills them from
// the settings file and provides them to the engine; game code reads them
// where it needs them, so nothing here is ever built into a controller.
#include <string>

namespace game {

struct GameSettings {
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.skyjeep.game";
  std::string shareTitle = "Skyjeep: stunt jeep driving";
  std::string privacyPolicyUrl = "https://skyjeep.game/privacy";
  // The five ad identifiers (units of the primary network, the secondary network's game).
  std::string bannerId = "skyjeep-banner-top";
  std::string rectBannerId = "skyjeep-banner-rect";
  std::string interstitialId = "skyjeep-interstitial";
  std::string secondaryGameId = "skyjeep-secondary";
  std::string primaryRewardedVideoId = "skyjeep-rewarded";
};

}  // namespace game
