// Failing a level, reviving at the last save point (for a spare life or a
// rewarded video), the voluntary respawn from the HUD, and the skip.
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ShowToast.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"

namespace game {

namespace {
void stopBody(engine::GameObject* g) {
  if (!g) return;
  if (auto* body = g->getComponent<engine::physics::Rigidbody>()) body->setLinearVelocity(glm::vec3(0.0f));
}

void setHandbrake(engine::Engine& e, bool pressed) {
  if (engine::GameObject* hb = e.findWithTag("handbrake"))
    if (auto* button = hb->getComponent<engine::vehicle::HandbrakeButton>()) button->setPressed(pressed);
}

void showButton(const engine::Ref<engine::ui::Button>& b, bool on) {
  if (engine::ui::Button* button = b.get()) button->gameObject().setActive(on);
}
}  // namespace

void ZuGameManager::moveToRespawnPoint() {
  engine::GameObject* car = PlayerCar.get();
  engine::GameObject* point = lastrespawnPoint.get();
  if (!car || !point) return;
  car->transform().setPosition(point->transform().position());
  car->transform().setRotation(point->transform().rotation());

}

void ZuGameManager::requestRewardedVideo() {
  if (AdsManager* ads = AdsManager::Instance(engine()))
    ads->ShowSecondaryPrimaryRewardedVideo();
  else
    engine().log().write("no AdsManager: no rewarded video can be shown");
}

void ZuGameManager::enterRewardRequests() {
  rewardTickets_.leaveAll();
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads) return;  // the requests log that no video can come
  RewardRequests& requests = ads->rewardRequests();
  // Both are dropped when the secondary network has no video for a direct show.
  rewardTickets_.enter(requests,
                       {RewardPlace::Revival, &isfreeR, [this] { FreeRevival(); }, [this] { isfreeR = false; }});
  rewardTickets_.enter(requests, {RewardPlace::Skip, &isskip, [this] { Giveskiplevel(); }, [] { isskip = false; }});
}

void ZuGameManager::levelfail_fn() {
  show(gameplay_panel, false);
  show(levelfailed_panel, true);
  levelfail_ads();
}

void ZuGameManager::levelfail_ads() { engine().clock().setTimeScale(kFrozenTimeScale); }

void ZuGameManager::levelpause_Ads() { engine().clock().setTimeScale(kFrozenTimeScale); }

void ZuGameManager::GamePlayRespawn() {
  show(gameplay_panel, false);
  show(Rivival_panel, true);
  showButton(crossrespwn, true);
  engine().clock().setTimeScale(kFrozenTimeScale);
}

void ZuGameManager::watchvideorivival() {
  engine::Engine& e = engine();
  engine::IntStore& record = playerRecord(e);
  if (record.getInt(keys::kExtraLives) < 1) {
    ShowToast::showToastMessage(e, "Watch video or Vist store");
    return;
  }
  const int lives = changeBalance(record, keys::kExtraLives, -1);
  if (OnCarObjects* car = OnCarObjects::instance.get())
    if (engine::ui::Text* t = car->totalextralives.get()) t->text = std::to_string(lives);
  // The panel is left: a video revival still pending must not later pull the
  // jeep back while it drives on.
  isfreeR = false;
  e.clock().setTimeScale(1.0f);
  stopBody(veh.get());
  show(Rivival_panel, false);
  show(gameplay_panel, true);
  moveToRespawnPoint();
}

void ZuGameManager::wvfrivival() {
  isfreeR = true;
  requestRewardedVideo();
}

void ZuGameManager::FreeRevival() {
  engine::Engine& e = engine();
  e.clock().setTimeScale(1.0f);
  show(Rivival_panel, false);
  show(gameplay_panel, true);
  moveToRespawnPoint();
  stopBody(PlayerCar.get());
  // The jeep stands still for a moment after a video revival.
  setHandbrake(e, true);
  invoke(&ZuGameManager::releasehandbreak, 1.5f);
}

void ZuGameManager::releasehandbreak() { setHandbrake(engine(), false); }

void ZuGameManager::rivivalcancel() {
  isfreeR = false;
  show(Rivival_panel, false);
  showButton(crossfailrespawn, false);
  levelfail_fn();
}

void ZuGameManager::Closegprespawn() {
  isfreeR = false;
  engine().clock().setTimeScale(1.0f);
  show(Rivival_panel, false);
  showButton(crossrespwn, false);
  show(gameplay_panel, true);
}

void ZuGameManager::SkiplevelButton() {
  isskip = true;
  requestRewardedVideo();
}

void ZuGameManager::Giveskiplevel() {
  engine::Engine& e = engine();
  recordLevelProgress(playerRecord(e), level());
  GotoLevelSelection = true;
  show(Loading_panel, true);
  // The failed panel froze the clock; the menu must not start frozen.
  e.clock().setTimeScale(1.0f);
  e.scenes().loadScene(kMenuScene);
}

}  // namespace game
