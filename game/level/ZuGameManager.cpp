#include "game/level/ZuGameManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/triggercomplete.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/CrossSceneState.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"

namespace game {

int ZuGameManager::level() { return My_MenuScript::lvlnumber; }

void ZuGameManager::show(const ObjectRef& o, bool on) {
  if (engine::GameObject* g = o.get()) g->setActive(on);
}

void ZuGameManager::tint(const engine::Ref<engine::ui::Button>& b, const glm::vec4& c) {
  if (engine::ui::Button* button = b.get())
    if (auto* image = button->gameObject().getComponent<engine::ui::Image>()) image->color = c;
}

void ZuGameManager::Start() {
  engine::Engine& e = engine();
  isfreeR = false;
  if (auto* t = levelnotext.get()) t->text = std::to_string(level());

  if (!gameplaymusic.empty()) {
    // Seven tracks to draw from (fewer if the scene holds fewer).
    const int count = std::min<int>(7, static_cast<int>(gameplaymusic.size()));
    const int r = drawLevelMusicTrack(count);
    if (auto* as = gameplayAs.get()) {
      as->setClip(gameplaymusic[static_cast<std::size_t>(r)]);
      as->play();
    }
  }

  triggercomplete::finsihed = false;
  instance = this;
  isskip = false;
  GotoLevelSelection = false;
  enterRewardRequests();
  tint(forward, secondary);

  // Coins of a level completed just before this scene started would be lost
  // when the next completion overwrites "coins": bank them now instead of
  // leaving that to a menu that may never come first. Cleared at once, so
  // that no later start banks them again, however this one ends.
  if (lvlcomplete) changeBalance(playerRecord(e), keys::kTotalCoins, playerRecord(e).getInt(keys::kCoins));
  lvlcomplete = false;

  engine::GameObject* track = nullptr;
  if (engine::GameObject* container = levels.get()) {
    const int child = levelChildIndex(level(), e.scenes().activeSceneIndex());
    track = child >= 0 ? container->child(static_cast<std::size_t>(child)) : nullptr;
  }
  if (!track) {
    e.log().write("ZuGameManager: no track for level " + std::to_string(level()) + " in scene " +
                  std::to_string(e.scenes().activeSceneIndex()));
    return;
  }
  track->setActive(true);

  const std::size_t car = static_cast<std::size_t>(My_MenuScript::CurrentCar);
  engine::GameObject* jeep = car < jeeps.size() ? jeeps[car].get() : nullptr;
  PlayerCar = jeep;
  engine::GameObject* marker = e.findWithTag("Carpos");
  lvlpos = marker;
  lastrespawnPoint = marker;
  if (!jeep || !marker) {
    e.log().write(std::string("ZuGameManager: ") + (jeep ? "no start marker tagged Carpos" : "no jeep ") +
                  (jeep ? "" : std::to_string(car)));
    return;
  }
  jeep->setActive(true);
  jeep->transform().setPosition(marker->transform().position());
  jeep->transform().setRotation(marker->transform().rotation());
  if (engine::GameObject* cam = kabcam.get())
    if (auto* follow = cam->getComponent<engine::vehicle::FollowCamera>()) {
      follow->setTarget(jeep->transform());
      follow->snap();
    }
  veh = jeep;
}

void ZuGameManager::OnDestroy() { rewardTickets_.leaveAll(); }

void ZuGameManager::Update() {
  // A gamepad's Start and the key bound to pausing pause and resume as the back key does.
  const engine::InputState& in = engine().input();
  if (in.backPressed() || in.padDown(engine::PadButton::Start) || engine::keyBindings(engine()).down(in, engine::Action::Pause))
    backKey();
  engine::GameObject* v = veh.get();
  auto* controller = v ? v->getComponent<engine::vehicle::VehicleController>() : nullptr;
  if (!controller) return;
  if (auto* t = carspeedtext.get()) t->text = std::to_string(static_cast<int>(controller->currentSpeed()));
}

// What a press would reach is what the player sees on top: a panel over
// the button (or the loading panel over them all) takes the key as well.
bool ZuGameManager::reachable(const engine::Ref<engine::ui::Button>& b) const {
  const engine::ui::Button* button = b.get();
  return button && button->interactable && engine::ui::PointerRouter::reaches(engine(), button->gameObject());
}

bool ZuGameManager::mayPause() const {
  return !triggercomplete::finsihed && reachable(pauseButton);  // from the finish on the level is over
}

bool ZuGameManager::pauseIfDriving() {
  if (!mayPause()) return false;
  pauseButton->click();
  return true;
}

void ZuGameManager::backKey() {
  if (reachable(resumeButton))
    resumeButton->click();
  else
    pauseIfDriving();
}

bool ZuGameManager::leavingLevel() const {
  const engine::GameObject* loading = Loading_panel.get();
  return loading && loading->activeSelf();
}

void ZuGameManager::controlswithch() {
  engine::Engine& e = engine();
  auto* steering = e.service<engine::vehicle::SteeringSettings>();
  engine::vehicle::SteeringSettings ignored;
  if (!steering) steering = &ignored;
  if (issteering) {
    e.log().write("conditoion-3");
    isaccelator = false;
    issteering = false;
    steering->tiltSteering = false;
    steering->steeringWheel = false;
  } else if (!isaccelator) {
    e.log().write("conditoion-1");
    isaccelator = true;
    steering->tiltSteering = true;
    steering->steeringWheel = false;
  } else {
    e.log().write("conditoion-2");
    issteering = true;
    steering->tiltSteering = false;
    steering->steeringWheel = true;
  }
}

}  // namespace game
