#include "content/scenes/GameplayHud.h"

#include <string>

#include "content/scenes/HudViews.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ConterTime.h"
#include "game/level/Help.h"
#include "game/level/ResultPanel.h"
#include "game/level/SceneryWidgets.h"
#include "game/level/StarAward.h"
#include "game/level/ZuGameManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/rewards/GamePlayGifts.h"

namespace content::scenes {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::ZuGameManager;
using ui::Place;
namespace pal = ui::palette;

namespace {

// Drawing layers, bottom to top. The HUD and the celebration (added with the
// scene) are on the base canvas; each panel that covers the play is above
// them, so the celebration never shows over a panel; the loading panel is
// above every panel, so once a load starts nothing under it takes a press.
constexpr int kPanelLayer = 10;
constexpr int kLoadingLayer = 20;

// A button that sends its fixed name to the controller's dispatcher.
std::function<void()> dispatch(ZuGameManager& gm, const char* name) {
  return [gm = Ref<ZuGameManager>(gm), name] {
    if (gm) gm->GameplayButtons(name);
  };
}

// The method may be one the target's class inherits (the gift controllers' requests).
template <class C, class Owner>
std::function<void()> call(C& target, void (Owner::*method)()) {
  return [t = Ref<C>(target), method] {
    if (C* c = t.get()) (c->*method)();
  };
}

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
  ui::button(s, hud, "Respawn", {{1, 0}, {-326, 52}, {80, 80}}, pal::kButtonBlue, "restart", "",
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

  refs.coinFlash = flash(s, hud, "CoinFlash", "coin", pal::kGold);
  refs.heartFlash = flash(s, hud, "HeartFlash", "heart", pal::kHeart);
  refs.diamondFlash = flash(s, hud, "DiamondFlash", "diamond", pal::kDiamond);
  GameObject& banner = ui::image(s, hud, "Checkpoint", {{0.5f, 0.22f}, {0, 0}, {420, 80}}, pal::kPanelLight, "roundrect");
  ui::text(s, banner, "Label", {{0.5f, 0.5f}, {0, 0}, {420, 80}}, "CHECKPOINT", 40, pal::kGold);
  banner.setActive(false);
  refs.checkpointBanner = banner;
}

// A panel over the play, on the panels' layer.
GameObject& coveringPanel(Scene& s, GameObject& root, const std::string& name) {
  GameObject& p = ui::panel(s, root, name);
  ui::onLayer(p, kPanelLayer);
  return p;
}

// A panel's row of round buttons sending dispatcher names.
void buttonRow(Scene& s, GameObject& panel, ZuGameManager& gm, float y,
               std::initializer_list<std::pair<const char*, const char*>> buttons) {
  const float step = 170.0f;
  float x = -step * 0.5f * static_cast<float>(buttons.size() - 1);
  for (auto [name, sprite] : buttons) {
    ui::button(s, panel, name, {{0.5f, 0.5f}, {x, y}, {130, 130}}, pal::kButton, sprite, "", dispatch(gm, name));
    x += step;
  }
}

GameObject& titledBox(Scene& s, GameObject& panel, const std::string& title, glm::vec2 size) {
  GameObject& box = ui::image(s, panel, "Box", {{0.5f, 0.5f}, {0, 0}, size}, pal::kPanelLight, "roundrect");
  ui::text(s, box, "Title", {{0.5f, 0}, {0, 48}, {size.x, 60}}, title, 46, pal::kGold);
  return box;
}

void buildLevelComplete(Scene& s, GameObject& root, ZuGameManager& gm) {
  GameObject& part1 = coveringPanel(s, root, "LevelComplete");
  GameObject& box = titledBox(s, part1, "LEVEL COMPLETE", {760, 560});
  auto& stars = part1.addComponent<game::Ratingstars>();
  const char* names[] = {"Star1", "Star2", "Star3"};
  Ref<GameObject>* slots[] = {&stars.star1, &stars.star2, &stars.star3};
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
    const float y = i == 1 ? 118.0f : 138.0f;
    ui::image(s, box, std::string(names[i]) + "Empty", {{0.5f, 0}, {x, y}, {110, 110}}, glm::vec4(0, 0, 0, 0.35f), "star");
    GameObject& star = ui::image(s, box, names[i], {{0.5f, 0}, {x, y}, {110, 110}}, pal::kGold, "star");
    star.setActive(false);
    *slots[i] = star;
  }
  // Sparkles that light up behind the stars one after another.
  GameObject& fx = ui::group(s, box, "StarEffects");
  auto& fxc = fx.addComponent<game::starFxController>();
  fxc.delay = 0.4f;
  fxc.currentDelay = 0.3f;
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
    GameObject& spark = ui::image(s, fx, "Sparkle" + std::to_string(i + 1), {{0.5f, 0}, {x, 130}, {170, 170}},
                                  glm::vec4(1.0f, 0.95f, 0.6f, 0.55f), "circle");
    spark.setActive(false);
    fxc.starFX.push_back(spark);
  }
  GameObject& particles = ui::image(s, box, "StarParticles", {{0.5f, 0}, {0, 130}, {520, 200}},
                                    glm::vec4(1.0f, 0.9f, 0.4f, 0.25f), "star");
  particles.setActive(false);
  gm.starsparticle = particles;
  part1.addComponent<game::CompletePanelManager>();

  auto& results = part1.addComponent<game::score>();
  const auto row = [&](const std::string& name, const std::string& label, float y) {
    // Labels end 5 units left of the centre, values start 15 right of it: a gap between the two.
    ui::text(s, box, name + "Label", {{0.5f, 0}, {-125, y}, {240, 40}}, label, 28, pal::kControl,
             engine::ui::Text::Align::Right);
    return engine::Ref<engine::ui::Text>(
        &ui::text(s, box, name, {{0.5f, 0}, {115, y}, {200, 40}}, "0", 30, pal::kText, engine::ui::Text::Align::Left));
  };
  gm.levelcoinsearned = row("CoinsEarned", "COINS EARNED", 232).get();
  results.totalcoins = row("CoinsPicked", "COINS PICKED", 276);
  results.totaldiamods = row("Diamonds", "DIAMONDS", 320);
  results.totaltimetaken = row("Time", "TIME", 364);
  results.totalextralives = row("Lives", "SPARE LIVES", 408);
  results.totalcash = gm.levelcoinsearned;
  part1.setActive(false);
  gm.levelcomplete_panel = part1;

  GameObject& part2 = ui::group(s, root, "LevelCompleteButtons");
  ui::onLayer(part2, kPanelLayer);
  // On the box's empty lower part, clear of the results and of the screen's edge.
  buttonRow(s, part2, gm, 240, {{"Home", "home"}, {"restart", "restart"}, {"next", "next"}});
  part2.setActive(false);
  gm.levelcomplete_panel_2 = part2;
}

// Free gifts for a rewarded video, offered where a player who fell wants them most.
void giftButtons(Scene& s, GameObject& panel, game::GamePlayGifts& gifts) {
  GameObject& row = ui::group(s, panel, "Gifts");
  ui::button(s, row, "GiftCoins", {{0.5f, 0.5f}, {-150, -75}, {130, 70}}, pal::kButtonBlue, "coin", "",
             call(gifts, &game::GamePlayGifts::Callforgiftcoins));
  ui::button(s, row, "GiftDiamonds", {{0.5f, 0.5f}, {0, -75}, {130, 70}}, pal::kButtonBlue, "diamond", "",
             call(gifts, &game::GamePlayGifts::Callforgiftdiamonds));
  ui::button(s, row, "GiftLives", {{0.5f, 0.5f}, {150, -75}, {130, 70}}, pal::kButtonBlue, "heart", "",
             call(gifts, &game::GamePlayGifts::Callforgiftlives));
}

void buildPanels(Scene& s, GameObject& root, ZuGameManager& gm, game::Help& help, game::GamePlayGifts& gifts) {
  GameObject& pause = coveringPanel(s, root, "Pause");
  titledBox(s, pause, "PAUSED", {640, 380});
  buttonRow(s, pause, gm, 40, {{"Home", "home"}, {"restart", "restart"}, {"resume", "play"}});
  gm.resumeButton = s.find("Canvas/Pause/resume")->getComponent<engine::ui::Button>();
  pause.setActive(false);
  gm.pasue_panel = pause;

  GameObject& loading = ui::panel(s, root, "Loading", glm::vec4(0.05f, 0.07f, 0.1f, 1.0f));
  ui::onLayer(loading, kLoadingLayer);
  ui::text(s, loading, "Title", {{0.5f, 0.5f}, {0, -60}, {600, 60}}, "LOADING", 48, pal::kGold);
  gm.Loadingtext = &ui::text(s, loading, "Percent", {{0.5f, 0.5f}, {0, 20}, {300, 60}}, "0%", 44);
  loading.setActive(false);
  gm.Loading_panel = loading;

  buildLevelComplete(s, root, gm);

  GameObject& rate = coveringPanel(s, root, "RateUs");
  GameObject& rateBox = titledBox(s, rate, "ENJOYING SKYJEEP?", {700, 380});
  ui::text(s, rateBox, "Ask", {{0.5f, 0.5f}, {0, -30}, {600, 50}}, "Rate us on the store!", 30);
  ui::button(s, rateBox, "rateus", {{0.5f, 1}, {-140, -80}, {230, 90}}, pal::kButtonGreen, "", "RATE",
             call(gm, &ZuGameManager::Rateus_fn));
  ui::button(s, rateBox, "later", {{0.5f, 1}, {140, -80}, {230, 90}}, pal::kButton, "", "LATER",
             call(gm, &ZuGameManager::later_fn));
  rate.setActive(false);
  gm.RateUs_panel = rate;

  // Falling off: a revival for a spare life or a video, or give up.
  GameObject& revive = coveringPanel(s, root, "Revival");
  GameObject& reviveBox = titledBox(s, revive, "REVIVE?", {700, 420});
  ui::button(s, reviveBox, "UseLife", {{0.5f, 0.5f}, {-140, 20}, {230, 110}}, pal::kButtonRed, "", "SPARE LIFE",
             call(gm, &ZuGameManager::watchvideorivival));
  ui::button(s, reviveBox, "WatchVideo", {{0.5f, 0.5f}, {140, 20}, {230, 110}}, pal::kButtonGreen, "", "VIDEO",
             call(gm, &ZuGameManager::wvfrivival));
  // Both close buttons stay marked visible once shown (a revival hides
  // neither), so they sit apart: "give up" top left, "back to driving" top
  // right, and a press never lands on the other one.
  gm.crossrespwn = &ui::button(s, reviveBox, "Close", {{1, 0}, {-30, 30}, {64, 64}}, pal::kButtonRed, "close", "",
                               call(gm, &ZuGameManager::Closegprespawn));
  gm.crossrespwn->gameObject().setActive(false);
  gm.crossfailrespawn = &ui::button(s, reviveBox, "CloseFail", {{0, 0}, {30, 30}, {64, 64}}, pal::kButtonRed, "close",
                                    "", call(gm, &ZuGameManager::rivivalcancel));
  gm.crossfailrespawn->gameObject().setActive(false);
  revive.setActive(false);
  gm.Rivival_panel = revive;

  GameObject& failed = coveringPanel(s, root, "LevelFailed");
  titledBox(s, failed, "LEVEL FAILED", {700, 420});
  buttonRow(s, failed, gm, 40, {{"Home", "home"}, {"restart", "restart"}});
  ui::button(s, failed, "Skip", {{0.5f, 0.5f}, {0, 160}, {260, 80}}, pal::kButtonGreen, "video", "SKIP LEVEL",
             call(gm, &ZuGameManager::SkiplevelButton));
  giftButtons(s, failed, gifts);
  failed.setActive(false);
  gm.levelfailed_panel = failed;

  GameObject& helpPanel = coveringPanel(s, root, "HelpPanel");
  // 700 wide like the other panels: a portrait phone's screen is 720 canvas units across.
  GameObject& helpBox = titledBox(s, helpPanel, "HOW TO DRIVE", {700, 520});
  const char* lines[] = {"Gas and brake on the right, steer on the left.",
                         "Hold HB to stop dead; D and R pick the gear.",
                         "Grab coins, diamonds and hearts.",
                         "Fall off? Revive at the last save point.",
                         "Reach the finish fast for three stars!"};
  for (int i = 0; i < 5; ++i)
    ui::text(s, helpBox, "Line" + std::to_string(i + 1), {{0.5f, 0}, {0, 130.0f + 52.0f * i}, {660, 44}}, lines[i], 25);
  ui::button(s, helpBox, "Start", {{0.5f, 1}, {0, -70}, {260, 90}}, pal::kButtonGreen, "", "START",
             call(help, &game::Help::startit));
  ui::button(s, helpBox, "Close", {{1, 0}, {-30, 30}, {64, 64}}, pal::kButtonRed, "close", "",
             call(help, &game::Help::opencloseHelppanel));
  helpPanel.setActive(false);
  help.helppanel = helpPanel;
}

}  // namespace

HudRefs buildGameplayHud(Scene& s, ZuGameManager& gm, GameObject& logic) {
  HudRefs refs;
  GameObject& root = ui::canvas(s, "Canvas");
  GameObject& hud = ui::group(s, root, "HUD");
  buildDrivingHud(s, hud, gm, refs);
  gm.gameplay_panel = hud;

  auto& timer = logic.addComponent<game::ConterTime>();
  timer.timer = s.find("Canvas/HUD/Timer")->getComponent<engine::ui::Text>();
  auto& help = logic.addComponent<game::Help>();
  help.gameplaypanel = hud;
  if (auto* helpButton = s.find("Canvas/HUD/Help")->getComponent<engine::ui::Button>())
    helpButton->onClick(call(help, &game::Help::opencloseHelppanel));

  auto& gifts = logic.addComponent<game::GamePlayGifts>();
  buildPanels(s, root, gm, help, gifts);

  // The advertising object: the first one built survives every later load
  // (the copies built with later scenes remove themselves). Its set-up runs
  // once per process, on an object of its own.
  s.createObject("AdsManager").addComponent<game::AdsManager>();
  s.createObject("AdSetup").addComponent<game::adInitialize>();
  return refs;
}

}  // namespace content::scenes
