#include "content/scenes/GameplayHud.h"

#include <string>

#include "content/scenes/AirTimeView.h"
#include "content/scenes/ControlsFade.h"
#include "content/scenes/GameplayPanels.h"
#include "content/scenes/GameplayWiring.h"
#include "content/scenes/GhostView.h"
#include "content/scenes/HudLayout.h"
#include "content/scenes/HudViews.h"
#include "content/scenes/PickupPalette.h"
#include "content/scenes/TrackProgressView.h"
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

// What keeps the HUD readable over a low sun or fresh snow: a dark edge round
// every text and icon, and a translucent dark backing behind the groups.
constexpr glm::vec4 kBacking{0.03f, 0.05f, 0.09f, 0.5f};
constexpr glm::vec4 kControlBacking{0.03f, 0.05f, 0.09f, 0.38f};
constexpr glm::vec4 kIcon{1.0f, 1.0f, 1.0f, 0.9f};
// A thumb's reach: 7 mm on a 400 dpi phone 720 pixels high, in canvas units.
constexpr float kTarget = 110.0f;

// The font's own dark edge round the glyphs.
engine::ui::Text& edged(engine::ui::Text& t) {
  t.outline.color = {0.0f, 0.0f, 0.0f, 0.9f};
  t.outline.width = 1.0f;
  return t;
}

GameObject& shadowed(GameObject& g) {
  if (auto* img = g.getComponent<engine::ui::Image>()) {
    img->outline.color = {0.0f, 0.0f, 0.0f, 0.45f};
    img->outline.offset = {0.0f, 3.0f};
  }
  return g;
}

// An icon with a number after it: coins, diamonds, lives.
engine::ui::Text& counter(Scene& s, GameObject& hud, const std::string& name, glm::vec2 at, float width,
                          const char* sprite, glm::vec4 tint, float iconSize = 36.0f, float fontSize = 28.0f) {
  shadowed(ui::image(s, hud, name + "Icon", {{0, 0}, at, {iconSize, iconSize}}, tint, sprite));
  const glm::vec2 textAt = at + glm::vec2(iconSize * 0.5f + 8.0f + width * 0.5f, 0.0f);
  return edged(ui::text(s, hud, name, {{0, 0}, textAt, {width, 40}}, "0", fontSize, pal::kText,
                        engine::ui::Text::Align::Left));
}

// A flash that hides itself shortly after each time it is shown.
Ref<GameObject> flash(Scene& s, GameObject& parent, const std::string& name, const char* sprite, glm::vec4 tint) {
  GameObject& g = ui::image(s, parent, name, {{0.5f, 0}, {0, 330}, {120, 120}}, tint, sprite);
  g.addComponent<game::disableit>();
  g.setActive(false);
  return g;
}

// A touch control: a light picture on a dark translucent pad (one sprite),
// lit in `held` while a finger is on it.
GameObject& control(Scene& s, GameObject& parent, const std::string& name, const char* sprite, glm::vec3 held,
                    glm::vec4 color = kIcon) {
  GameObject& g = s.createObject(name, &parent);
  g.addComponent<engine::ui::RectTransform>();
  auto& img = g.addComponent<engine::ui::Image>();
  img.sprite = sprite;
  img.color = color;
  auto& look = g.addComponent<PressedLook>();
  look.image = &img;
  look.rest = glm::vec3(color);
  look.held = held;
  return g;
}

// A round button of the top row: the press is taken over a thumb's whole
// reach, the picture drawn a little smaller inside it (the same pixels as
// before the reach grew; the button's tint shows on the picture).
engine::ui::Button& cornerButton(Scene& s, GameObject& hud, const std::string& name, const char* sprite, glm::vec4 color,
                                 const char* label, std::function<void()> onClick) {
  GameObject& g = s.createObject(name, &hud);
  g.addComponent<engine::ui::RectTransform>();
  g.addComponent<engine::ui::Image>().color = glm::vec4(0.0f);  // takes presses, draws nothing
  auto& b = g.addComponent<engine::ui::Button>();
  if (onClick) b.onClick(std::move(onClick));
  GameObject& icon = ui::group(s, g, "Icon");
  icon.getComponent<engine::ui::RectTransform>()->sizeDelta = {-26.0f, -26.0f};
  auto& img = icon.addComponent<engine::ui::Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = false;
  b.targetGraphic = &img;
  if (label) {
    auto& t = ui::text(s, g, "Label", {{0.5f, 0.5f}, {0, 0}, {84, 84}}, label, 34, pal::kTextDark);
    t.raycastTarget = false;
  }
  return b;
}

// The places of a HUD element: landscape, portrait, and (where it differs
// from the portrait one) on a screen between the two such as 4:3.
struct Spot {
  ui::Place wide, tall;
  ui::Place between = tall;
};

void buildDrivingHud(Scene& s, GameObject& hud, ZuGameManager& gm, HudRefs& refs) {
  auto& layout = hud.addComponent<HudLayout>();
  const auto at = [&layout](GameObject& g, const Spot& spot) -> GameObject& {
    layout.add(g, spot.wide, spot.tall, spot.between);
    return g;
  };

  // Top left, on one backing: the level and what has been picked up.
  ui::image(s, hud, "Stats", {{0, 0}, {172, 84}, {320, 144}}, kBacking, "roundrect");
  edged(ui::text(s, hud, "LevelLabel", {{0, 0}, {74, 40}, {100, 36}}, "LEVEL", 24, pal::kGold));
  gm.levelnotext = &edged(ui::text(s, hud, "LevelNumber", {{0, 0}, {160, 40}, {72, 40}}, "1", 32));
  refs.levelcoins = &counter(s, hud, "Coins", {44, 88}, 130, "coin", pal::kGold);
  // Beside the coins' value, how many coins that was: a small coin, times the count.
  shadowed(ui::image(s, hud, "CoinCountIcon", {{0, 0}, {236, 88}, {24, 24}}, pal::kGold, "coin"));
  edged(ui::text(s, hud, "CoinCountTimes", {{0, 0}, {258, 88}, {16, 32}}, "\u00d7", 22, pal::kText));
  refs.noofcoins = &edged(ui::text(s, hud, "CoinCount", {{0, 0}, {293, 88}, {52, 32}}, "0", 24, pal::kText,
                                   engine::ui::Text::Align::Left));
  refs.leveldaimond = &counter(s, hud, "Diamonds", {44, 130}, 80, "diamond", pal::kDiamond);
  refs.totalextralives = &counter(s, hud, "Lives", {190, 130}, 100, "heart", pal::kHeart);

  // The stopwatch and the way to the finish: top centre on a landscape
  // screen, under the counters on a portrait one.
  at(edged(ui::text(s, hud, "Timer", {}, "00:00", 44)).gameObject(),
     {{{0.5f, 0}, {0, 44}, {220, 60}}, {{0.5f, 0}, {0, 200}, {220, 60}}});
  at(buildTrackProgress(s, hud, gm), {{{0.5f, 0}, {0, 100}, {280, 14}}, {{0.5f, 0}, {0, 262}, {400, 14}}});

  // Top right: pause, help, control mode, respawn; a row on a landscape
  // screen (and a 4:3 one), a column down the right edge on a portrait one.
  const auto corner = [](int i) {
    const float step = kTarget + 10.0f, first = kTarget * 0.5f + 12.0f;
    const ui::Place inARow{{1, 0}, {-first - step * static_cast<float>(i), first}, {kTarget, kTarget}};
    return Spot{inARow, {{1, 0}, {-first, first + step * static_cast<float>(i)}, {kTarget, kTarget}}, inARow};
  };
  engine::ui::Button& pause = cornerButton(s, hud, "Pause", "pause", pal::kButton, nullptr, dispatch(gm, "pause"));
  gm.pauseButton = &pause;
  at(pause.gameObject(), corner(0));
  at(cornerButton(s, hud, "Help", "roundrect", pal::kButtonBlue, "?", {}).gameObject(), corner(1));
  at(cornerButton(s, hud, "ControlMode", "wheel", pal::kButtonBlue, nullptr, call(gm, &ZuGameManager::controlswithch))
         .gameObject(),
     corner(2));
  at(cornerButton(s, hud, "Respawn", "respawn", pal::kButtonBlue, nullptr, call(gm, &ZuGameManager::GamePlayRespawn))
         .gameObject(),
     corner(3));

  // The speed, on a backing: bottom centre on a landscape screen, above the
  // steering on a portrait one.
  at(ui::image(s, hud, "SpeedBacking", {}, kBacking, "roundrect"),
     {{{0.5f, 1}, {0, -62}, {200, 104}}, {{0, 1}, {180, -352}, {200, 104}}});
  gm.carspeedtext = &edged(ui::text(s, hud, "Speed", {}, "0", 56));
  at(gm.carspeedtext->gameObject(), {{{0.5f, 1}, {0, -78}, {200, 64}}, {{0, 1}, {180, -368}, {200, 64}}});
  at(edged(ui::text(s, hud, "SpeedUnit", {}, "km/h", 22, pal::kText)).gameObject(),
     {{{0.5f, 1}, {0, -30}, {120, 28}}, {{0, 1}, {180, -320}, {120, 28}}});

  // Bottom left: steering, as the control mode says.
  const glm::vec3 litArrow{1.0f, 0.86f, 0.35f};
  GameObject& arrows = ui::group(s, hud, "Arrows");
  at(control(s, arrows, "Left", "pad_left", litArrow), {{{0, 1}, {100, -100}, {150, 150}}, {{0, 1}, {95, -95}, {150, 150}}})
      .addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Left;
  at(control(s, arrows, "Right", "pad_right", litArrow),
     {{{0, 1}, {275, -100}, {150, 150}}, {{0, 1}, {265, -95}, {150, 150}}})
      .addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Right;
  GameObject& wheelGroup = ui::group(s, hud, "WheelControl");
  const Spot wheelSpot{{{0, 1}, {185, -155}, {270, 270}}, {{0, 1}, {180, -155}, {270, 270}}};
  at(ui::image(s, wheelGroup, "WheelPad", {}, kControlBacking, "circle"), wheelSpot);
  at(control(s, wheelGroup, "Wheel", "wheel", litArrow), wheelSpot).addComponent<engine::vehicle::SteeringWheel>();
  wheelGroup.setActive(false);
  GameObject& tilt = shadowed(ui::image(s, hud, "TiltHint", {}, kIcon, "arrow_up"));
  at(tilt, {{{0, 1}, {120, -90}, {90, 90}}, {{0, 1}, {120, -90}, {90, 90}}});
  tilt.setActive(false);
  auto& view = hud.addComponent<SteeringControlsView>();
  view.arrows = &arrows;
  view.wheel = &wheelGroup;
  view.tilt = &tilt;

  // Bottom right: pedals, handbrake, and the gear selector with its two buttons on it.
  at(control(s, hud, "Gas", "pad_pedal", {0.55f, 1.0f, 0.6f}),
     {{{1, 1}, {-90, -125}, {140, 210}}, {{1, 1}, {-90, -125}, {140, 210}}})
      .addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Gas;
  at(control(s, hud, "Brake", "pad_pedal", {1.0f, 0.5f, 0.45f}),
     {{{1, 1}, {-250, -100}, {140, 160}}, {{1, 1}, {-250, -100}, {140, 160}}})
      .addComponent<engine::vehicle::PedalButton>()
      .kind = engine::vehicle::PedalButton::Kind::Brake;
  GameObject& handbrake =
      control(s, hud, "Handbrake", "roundrect", {0.86f, 0.22f, 0.18f}, {kControlBacking.r, kControlBacking.g, kControlBacking.b, 0.55f});
  at(handbrake, {{{1, 1}, {-405, -80}, {130, 120}}, {{1, 1}, {-250, -250}, {130, 120}}});
  handbrake.setTag("handbrake");
  handbrake.addComponent<engine::vehicle::HandbrakeButton>();
  GameObject& hbLabel = ui::group(s, handbrake, "Label");
  auto& hbText = edged(hbLabel.addComponent<engine::ui::Text>());
  hbText.text = "HB";
  hbText.fontSize = 34;
  hbText.color = pal::kText;

  GameObject& gear = s.createObject("Gear", &hud);
  at(gear, {{{1, 1}, {-170, -305}, {290, kTarget}}, {{1, 1}, {-170, -385}, {290, kTarget}}});
  // The selector takes presses and drags all along, under the two buttons;
  // what shows of it is the slot between them.
  gear.addComponent<engine::ui::Image>().color = glm::vec4(0.0f);
  ui::image(s, gear, "Slot", {{0.5f, 0.5f}, {0, 0}, {84, 18}}, kBacking, "roundrect");
  auto& gearBar = gear.addComponent<engine::ui::Scrollbar>();
  gearBar.numberOfSteps = 2;
  gearBar.size = 0.5f;
  gm._gear = &gearBar;
  // Drive at the selector's forward end (its left), reverse at the other.
  gm.forward = &ui::button(s, hud, "Drive", {}, gm.secondary, "roundrect", "D", dispatch(gm, "drive"));
  at(gm.forward->gameObject(), {{{1, 1}, {-260, -305}, {kTarget, kTarget}}, {{1, 1}, {-260, -385}, {kTarget, kTarget}}});
  gm.reverse = &ui::button(s, hud, "Reverse", {}, glm::vec4(1.0f), "roundrect", "R", dispatch(gm, "reverse"));
  at(gm.reverse->gameObject(), {{{1, 1}, {-80, -305}, {kTarget, kTarget}}, {{1, 1}, {-80, -385}, {kTarget, kTarget}}});
  auto& gears = hud.addComponent<GearView>();
  gears.gear = &gearBar;
  gears.drive = gm.forward;
  gears.reverse = gm.reverse;
  gears.selected = gm.secondary;
  gears.unselected = {0.06f, 0.08f, 0.12f, 0.62f};
  gears.selectedLabel = pal::kTextDark;
  gears.unselectedLabel = pal::kText;

  // The thumbs' controls, and the speed that sits over them on a portrait
  // screen, change sides for a left hand.
  layout.handedPair("Left", "Right");
  for (const char* name : {"WheelPad", "Wheel", "TiltHint", "Gas", "Brake", "Handbrake", "Gear", "Drive",
                           "Reverse", "SpeedBacking", "Speed", "SpeedUnit"})
    layout.handed(name);

  fadeControlsWhileKeysDrive(hud);

  refs.coinFlash = flash(s, hud, "CoinFlash", "coin", pal::kGold);
  refs.heartFlash = flash(s, hud, "HeartFlash", "heart", pal::kHeart);
  refs.diamondFlash = flash(s, hud, "DiamondFlash", "diamond", pal::kDiamond);
  watchPickupIcons(hud);
  GameObject& banner = ui::image(s, hud, "Checkpoint", {}, pal::kPanelLight, "roundrect");
  at(banner, {{{0.5f, 0}, {0, 216}, {420, 80}}, {{0.5f, 0}, {0, 340}, {420, 80}}});
  edged(ui::text(s, banner, "Label", {{0.5f, 0.5f}, {0, 0}, {420, 80}}, "CHECKPOINT", 40, pal::kGold));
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
  buildGhost(s, hud, logic);  // the best run's ghost and the split times, on the stopwatch's clock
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
