#include "content/scenes/GameplayPanels.h"

#include <string>

#include "content/scenes/GameplayWiring.h"
#include "content/scenes/HelpLines.h"
#include "content/scenes/UiKit.h"
#include "game/level/Help.h"
#include "game/level/ResultPanel.h"
#include "game/level/StarAward.h"
#include "game/level/ZuGameManager.h"
#include "game/rewards/GamePlayGifts.h"

namespace content::scenes {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::ZuGameManager;
namespace pal = ui::palette;

namespace {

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

}  // namespace

void buildGameplayPanels(Scene& s, GameObject& root, ZuGameManager& gm, game::Help& help, game::GamePlayGifts& gifts) {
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
  describeControlsOfTheDeviceInUse(helpBox);
  ui::button(s, helpBox, "Start", {{0.5f, 1}, {0, -70}, {260, 90}}, pal::kButtonGreen, "", "START",
             call(help, &game::Help::startit));
  ui::button(s, helpBox, "Close", {{1, 0}, {-30, 30}, {64, 64}}, pal::kButtonRed, "close", "",
             call(help, &game::Help::opencloseHelppanel));
  helpPanel.setActive(false);
  help.helppanel = helpPanel;
}

}  // namespace content::scenes
