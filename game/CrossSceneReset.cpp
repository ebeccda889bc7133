#include "game/CrossSceneReset.h"

#include "game/ads/adInitialize.h"
#include "game/level/ConterTime.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"
#include "game/menu/CustomCamOrbit.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/CrossSceneState.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GamePlayGifts.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "game/rewards/GmRewardedManager.h"

namespace game {

void resetCrossSceneState() { resetCrossSceneState(freshSeed()); }

void resetCrossSceneState(std::uint32_t musicSeed) {
  My_MenuScript::lvlnumber = 0;
  My_MenuScript::CurrentCar = 0;
  My_MenuScript::rewardcoins_bool = false;
  ZuGameManager::lvlcomplete = false;
  ZuGameManager::next = false;
  ZuGameManager::GotoLevelSelection = false;
  ZuGameManager::isMainmenu = false;
  ZuGameManager::isskip = false;
  ZuGameManager::isaccelator = false;
  ZuGameManager::issteering = false;
  adInitialize::initializeOnce = true;
  ConterTime::TimeCount = 0.0f;
  ConterTime::abc = 0;
  triggercomplete::finsihed = false;
  CustomCamOrbit::RotateIt = false;
  GmRewardedManager::gpcoins = false;
  GmRewardedManager::gpdiamonds = false;
  GmRewardedManager::gplives = false;
  seedLevelMusicDraws(musicSeed);

  ZuGameManager::instance = nullptr;
  My_MenuScript::instance = nullptr;
  OnCarObjects::instance = nullptr;
  Freegifts::instance = nullptr;
  GamePlayGifts::instance = nullptr;
  ARFreegifts::instance = nullptr;
  GiftsAnimation::instance = nullptr;
  GiftsAnimation1::instance = nullptr;
}

}  // namespace game
