#pragma once
// Addresses and names the game shows or opens. The app fills them from the
// settings file and provides them to the engine; game code reads them where
// it needs them, so nothing here is ever built into a controller.
#include <string>

namespace game {

struct GameSettings {
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.skyjeep.game";
  std::string shareTitle = "Skyjeep: stunt jeep driving";
  std::string privacyPolicyUrl = "https://skyjeep.game/privacy";
};

}  // namespace game
