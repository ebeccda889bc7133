#include "content/scenes/GameplayHud.h"

#include <string>

#include "content/scenes/AirTimeView.h"
#include "content/scenes/ControlsFade.h"
#include "content/scenes/GameplayPanels.h"
#include "content/scenes/GameplayWiring.h"
#include "content/scenes/HudViews.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ConterTime.h"
#include "game/level/Help.h"
#include "game/level/SceneryWidgets.h"
#include "game/level/ZuGameManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/rewards/GamePlayGifts.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::ZuGameManager;
using ui::Place;
namespace pal = ui::palette;

namespace {

// An icon with a number beside it: coins, diamonds, lives.
engine::ui::Text& counter(Scene& s, GameObject& hud, const std::string& name, glm::vec2 at, const char* sprite,
                          glm::vec4 tint) {
  ui::image(s, hud, name + "Icon", {{0, 0}, at, {40, 40}}, tint, sprite);
  return ui::text(s, hud, name, {{0, 0}, at + glm::vec2(95, 0), {140, 40}}, "0", 30, pal::kText,
                  engine::ui::Text::Align::Left);
}

// A flash that hides itself shortly after each time it is shown.
Ref<GameObject> flash(Scene& s, GameObject& parent, const std::string& name, const char* sprite, glm::vec4 tint) {
  GameObject& g = ui::image(s, parent, name, {{0.5f, 0.3f}, {0, 0}, {120, 120}}, tint, sprite);
  g.addComponent<game::disableit>();
  g.setActive(false);
  return g;
}

GameObject& control(Scene& s, GameObject& parent, const std::string& name, Place at, const char* sprite) {
  GameObject& g = s.createObject(name, &parent);
  g.addComponent<engine::ui::RectTransform>().place(at.anchor, at.offset, at.size);
  auto& img = g.addComponent<engine::ui::Image>();
  img.sprite = sprite;
  img.color = pal::kControl;
  return g;
}

void buildDrivingHud(Scene& s, GameObject& hud, ZuGameManager& gm, HudRefs& refs) {
  // Top left: the level and what has been picked up.
  ui::text(s, hud, "LevelLabel", {{0, 0}, {80, 36}, {120, 36}}, "LEVEL", 26, pal::kGold);
  gm.levelnotext = &ui::text(s, hud, "LevelNumber", {{0, 0}, {175, 36}, {80, 40}}, "1", 34);
  refs.levelcoins = &counter(s, hud, "Coins", {40, 86}, "coin", pal::kGold);
  refs.noofcoins = &ui::text(s, hud, "CoinCount", {{0, 0}, {250, 86}, {90, 32}}, "0", 22, pal::kControl);
  refs.leveldaimond = &counter(s, hud, "Diamonds", {40, 130}, "diamond", pal::kDiamond);
  refs.totalextralives = &counter(s, hud, "Lives", {40, 174}, "heart", pal::kHeart);

  // Top centre: the stopwatch. Top right: pause, help, control mode, respawn.
  ui::text(s, hud, "Timer", {{0.5f, 0}, {0, 40}, {220, 56}}, "00:00", 44);
  gm.pauseButton =
      &ui::button(s, hud, "Pause", {{1, 0}, {-56, 52}, {80, 80}}, pal::kButton, "pause", "", dispatch(gm, "pause"));
  ui::button(s, hud, "Help", {{1, 0}, {-146, 52}, {80, 80}}, pal::kButtonBlue, "roundrect", "?", {});
  ui::button(s, hud, "ControlMode", {{1, 0}, {-236, 52}, {80, 80}}, pal::kButtonBlue, "wheel", "",
             call(gm, &ZuGameManager::controlswithch));
  ui::button(s, hud, "Respawn", {{1, 0}, {-326, 52}, {80, 80}}, pal::kButtonBlue, "respawn", "",
             call(gm, &ZuGameManager::GamePlayRespawn));

  // Bottom centre: the speed.
  gm.carspeedtext = &ui::text(s, hud, "Speed", {{0.5f, 1}, {0, -84}, {200, 70}}, "0", 60);
  ui::text(s, hud, "SpeedUnit", {{0.5f, 1}, {0, -40}, {120, 30}}, "km/h", 24, pal::kControl);

  // Bottom left: steering, as the control mode says.
  GameObject& arrows = ui::group(s, hud, "Arrows");
  control(s, arrows, "Left", {{0, 1}, {100, -110}, {150, 150}}, "arrow_left").addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Left;
  control(s, arrows, "Right", {{0, 1}, {275, -110}, {150, 150}}, "arrow_right").addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Right;
  GameObject& wheelGroup = ui::group(s, hud, "WheelControl");
  control(s, wheelGroup, "Wheel", {{0, 1}, {185, -160}, {270, 270}}, "wheel").addComponent<engine::vehicle::SteeringWheel>();
  wheelGroup.setActive(false);
  GameObject& tilt = ui::image(s, hud, "TiltHint", {{0, 1}, {120, -90}, {90, 90}}, pal::kControl, "arrow_up");
  tilt.setActive(false);
  auto& view = hud.addComponent<SteeringControlsView>();
  view.arrows = &arrows;
  view.wheel = &wheelGroup;
  view.tilt = &tilt;

  // Bottom right: pedals, handbrake, gears.
  control(s, hud, "Gas", {{1, 1}, {-100, -140}, {140, 210}}, "pedal").addComponent<engine::vehicle::PedalButton>().kind =
      engine::vehicle::PedalButton::Kind::Gas;
  control(s, hud, "Brake", {{1, 1}, {-265, -115}, {140, 160}}, "pedal").addComponent<engine::vehicle::PedalButton>().kind =
      engine::vehicle::PedalButton::Kind::Brake;
  GameObject& handbrake = control(s, hud, "Handbrake", {{1, 1}, {-430, -95}, {130, 110}}, "roundrect");
  handbrake.setTag("handbrake");
  handbrake.addComponent<engine::vehicle::HandbrakeButton>();
  ui::text(s, handbrake, "Label", {{0.5f, 0.5f}, {0, 0}, {130, 110}}, "HB", 34, pal::kTextDark).raycastTarget = false;

  gm.forward = &ui::button(s, hud, "Drive", {{1, 1}, {-120, -300}, {84, 64}}, glm::vec4(1.0f), "roundrect", "D",
                           dispatch(gm, "drive"));
  gm.reverse = &ui::button(s, hud, "Reverse", {{1, 1}, {-214, -300}, {84, 64}}, glm::vec4(1.0f), "roundrect", "R",
                           dispatch(gm, "reverse"));
  GameObject& gear = s.createObject("Gear", &hud);
  gear.addComponent<engine::ui::RectTransform>().place({1, 1}, {-167, -252}, {180, 22});
  gear.addComponent<engine::ui::Image>().color = pal::kControl;
  auto& gearBar = gear.addComponent<engine::ui::Scrollbar>();
  gearBar.numberOfSteps = 2;
  gearBar.size = 0.5f;
  gm._gear = &gearBar;

  fadeControlsWhileKeysDrive(hud);

  refs.coinFlash = flash(s, hud, "CoinFlash", "coin", pal::kGold);
  refs.heartFlash = flash(s, hud, "HeartFlash", "heart", pal::kHeart);
  refs.diamondFlash = flash(s, hud, "DiamondFlash", "diamond", pal::kDiamond);
  GameObject& banner = ui::image(s, hud, "Checkpoint", {{0.5f, 0.22f}, {0, 0}, {420, 80}}, pal::kPanelLight, "roundrect");
  ui::text(s, banner, "Label", {{0.5f, 0.5f}, {0, 0}, {420, 80}}, "CHECKPOINT", 40, pal::kGold);
  banner.setActive(false);
  refs.checkpointBanner = banner;
}

}  // namespace

HudRefs buildGameplayHud(Scene& s, ZuGameManager& gm, GameObject& logic) {
  HudRefs refs;
  GameObject& root = ui::canvas(s, "Canvas");
  GameObject& hud = ui::group(s, root, "HUD");
  hud.addComponent<engine::ui::NoKeyFocus>();  // the arrows and the d-pad drive here
  buildDrivingHud(s, hud, gm, refs);
  buildAirTimeView(s, hud);
  gm.gameplay_panel = hud;

  auto& timer = logic.addComponent<game::ConterTime>();
  timer.timer = s.find("Canvas/HUD/Timer")->getComponent<engine::ui::Text>();
  auto& help = logic.addComponent<game::Help>();
  help.gameplaypanel = hud;
  if (auto* helpButton = s.find("Canvas/HUD/Help")->getComponent<engine::ui::Button>())
    helpButton->onClick(call(help, &game::Help::opencloseHelppanel));

  auto& gifts = logic.addComponent<game::GamePlayGifts>();
  buildGameplayPanels(s, root, gm, help, gifts);

  // The advertising object: the first one built survives every later load
  // (the copies built with later scenes remove themselves). Its set-up runs
  // once per process, on an object of its own.
  s.createObject("AdsManager").addComponent<game::AdsManager>();
  s.createObject("AdSetup").addComponent<game::adInitialize>();
  return refs;
}

}  // namespace content::scenes
