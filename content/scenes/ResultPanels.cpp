#include "content/scenes/ResultPanels.h"

#include <string>

#include "content/scenes/GameplayWiring.h"
#include "content/scenes/PanelKit.h"
#include "content/scenes/PanelViews.h"
#include "content/scenes/SplitTimeView.h"
#include "game/level/ResultPanel.h"
#include "game/level/StarAward.h"
#include "game/level/ZuGameManager.h"
#include "game/rewards/GamePlayGifts.h"
#include "game/rewards/Gifts.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using game::ZuGameManager;
using panels::kMinTouch;
namespace pal = ui::palette;

namespace {

// The box of a gift, distinct from the navigation buttons and dark enough for
// the coin, the diamond and the heart to stand out.
constexpr glm::vec4 kGiftTile{0.23f, 0.3f, 0.62f, 1.0f};

void stars(Scene& s, GameObject& panel, GameObject& box) {
  auto& rating = panel.addComponent<game::Ratingstars>();
  const char* names[] = {"Star1", "Star2", "Star3"};
  Ref<GameObject>* slots[] = {&rating.star1, &rating.star2, &rating.star3};
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 120.0f;
    const float y = i == 1 ? 128.0f : 142.0f;
    ui::image(s, box, std::string(names[i]) + "Empty", {{0.5f, 0}, {x, y}, {96, 96}}, glm::vec4(0, 0, 0, 0.35f), "star");
    GameObject& star = ui::image(s, box, names[i], {{0.5f, 0}, {x, y}, {96, 96}}, pal::kGold, "star");
    star.setActive(false);
    *slots[i] = star;
  }
  // Sparkles that light up behind the stars one after another, kept below the title.
  GameObject& fx = ui::group(s, box, "StarEffects");
  auto& fxc = fx.addComponent<game::starFxController>();
  fxc.delay = 0.4f;
  fxc.currentDelay = 0.3f;
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 120.0f;
    GameObject& spark = ui::image(s, fx, "Sparkle" + std::to_string(i + 1), {{0.5f, 0}, {x, 145}, {120, 120}},
                                  glm::vec4(1.0f, 0.95f, 0.6f, 0.55f), "circle");
    spark.setActive(false);
    fxc.starFX.push_back(spark);
  }
}

}  // namespace

void buildLevelComplete(Scene& s, GameObject& root, ZuGameManager& gm) {
  GameObject& part1 = panels::coveringPanel(s, root, "LevelComplete");
  const glm::vec2 boxSize{700, 580};
  GameObject& box = panels::titledBox(s, part1, "LEVEL COMPLETE", boxSize, 640);
  stars(s, part1, box);
  GameObject& particles = ui::image(s, box, "StarParticles", {{0.5f, 0}, {0, 148}, {500, 130}},
                                    glm::vec4(1.0f, 0.9f, 0.4f, 0.25f), "star");
  particles.setActive(false);
  gm.starsparticle = particles;
  part1.addComponent<game::CompletePanelManager>();

  auto& results = part1.addComponent<game::score>();
  const auto row = [&](const std::string& name, const std::string& label, float y) {
    // Two columns either side of the centre line, 24 units apart: labels
    // flush right, values flush left.
    ui::text(s, box, name + "Label", {{0.5f, 0}, {-156, y}, {288, 36}}, label, 26, pal::kControl,
             engine::ui::Text::Align::Right);
    return Ref<engine::ui::Text>(
        &ui::text(s, box, name, {{0.5f, 0}, {152, y}, {280, 36}}, "0", 28, pal::kText, engine::ui::Text::Align::Left));
  };
  gm.levelcoinsearned = row("CoinsEarned", "COINS EARNED", 212).get();
  results.totalcoins = row("CoinsPicked", "COINS PICKED", 249);
  results.totaldiamods = row("Diamonds", "DIAMONDS", 286);
  results.totaltimetaken = row("Time", "TIME", 323);
  results.totalextralives = row("Lives", "SPARE LIVES", 360);
  buildBestRunLine(s, box, 393);  // under the results, above the buttons
  results.totalcash = gm.levelcoinsearned;
  part1.setActive(false);
  gm.levelcomplete_panel = part1;

  // Shown later than the results, on a layer of its own; its buttons sit on
  // the box's lower part, under the results.
  GameObject& part2 = ui::group(s, root, "LevelCompleteButtons");
  ui::onLayer(part2, kPanelLayer);
  const float y = 480.0f - boxSize.y / 2, step = 180.0f;
  const glm::vec2 size{140, 140};
  panels::tile(s, part2, "Home", {{0.5f, 0.5f}, {-step, y}, size}, pal::kButton, "home", "HOME", dispatch(gm, "Home"));
  panels::tile(s, part2, "restart", {{0.5f, 0.5f}, {0, y}, size}, pal::kButton, "restart", "RESTART",
               dispatch(gm, "restart"));
  panels::tile(s, part2, "next", {{0.5f, 0.5f}, {step, y}, size}, pal::kButtonGreen, "next", "NEXT",
               dispatch(gm, "next"))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  part2.setActive(false);
  gm.levelcomplete_panel_2 = part2;
}

void buildRevival(Scene& s, GameObject& root, ZuGameManager& gm) {
  // Falling off: a revival for a spare life or a video, or give up.
  GameObject& revive = panels::coveringPanel(s, root, "Revival");
  GameObject& box = panels::titledBox(s, revive, "REVIVE?", {700, 450}, 400);

  ui::image(s, box, "LivesIcon", {{0.5f, 0}, {-150, 150}, {44, 44}}, pal::kHeart, "heart");
  auto& lives = ui::text(s, box, "SpareLives", {{0.5f, 0}, {42, 150}, {316, 44}}, "", 28, pal::kText,
                         engine::ui::Text::Align::Left);
  lives.gameObject().addComponent<SpareLivesView>().text = &lives;

  const glm::vec2 size{270, 130};
  panels::tile(s, box, "UseLife", {{0.5f, 0}, {-150, 328}, size}, pal::kButtonRed, "heart", "SPARE LIFE",
               call(gm, &ZuGameManager::watchvideorivival))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  // Without a spare life the video is the way back, not the close button.
  panels::tile(s, box, "WatchVideo", {{0.5f, 0}, {150, 328}, size}, pal::kButtonGreen, "video", "VIDEO",
               call(gm, &ZuGameManager::wvfrivival))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>()
      .rank = 1;

  // One corner for both close buttons; the view moves "give up" below
  // "back to driving" while both are shown.
  const ui::Place corner{{1, 0}, {-70, 70}, {kMinTouch, kMinTouch}};
  gm.crossrespwn = &panels::tile(s, box, "Close", corner, pal::kButtonRed, "close", "BACK",
                                 call(gm, &ZuGameManager::Closegprespawn));
  gm.crossrespwn->gameObject().setActive(false);
  gm.crossfailrespawn = &panels::tile(s, box, "CloseFail", corner, pal::kButtonRed, "close", "GIVE UP",
                                      call(gm, &ZuGameManager::rivivalcancel));
  gm.crossfailrespawn->gameObject().setActive(false);
  auto& closes = box.addComponent<CloseButtonsView>();
  closes.back = gm.crossrespwn->gameObject();
  closes.giveUp = gm.crossfailrespawn->gameObject();
  closes.corner = corner.offset;
  closes.step = {0, kMinTouch + 15};
  revive.setActive(false);
  gm.Rivival_panel = revive;
}

namespace {

// A free gift for a rewarded video: its icon over its amount, and a video badge in the corner.
void giftButton(Scene& s, GameObject& row, const char* name, float x, game::Gift gift, const char* icon, glm::vec4 tint,
                std::function<void()> onClick) {
  auto& b = ui::button(s, row, name, {{0.5f, 0.5f}, {x, -105}, {190, 130}}, kGiftTile, "", "", std::move(onClick));
  GameObject& g = b.gameObject();
  ui::image(s, g, "Icon", {{0.5f, 0.5f}, {0, -20}, {52, 52}}, tint, icon);
  ui::text(s, g, "Amount", {{0.5f, 0.5f}, {0, 34}, {120, 40}}, std::to_string(game::giftRow(gift).amount), 32);
  GameObject& badge = ui::image(s, g, "VideoBadge", {{1, 0}, {-22, 22}, {40, 40}}, pal::kButtonGreen, "circle");
  ui::image(s, badge, "Icon", {{0.5f, 0.5f}, {0, 0}, {28, 28}}, pal::kTextDark, "video");
}

}  // namespace

void buildLevelFailed(Scene& s, GameObject& root, ZuGameManager& gm, game::GamePlayGifts& gifts) {
  GameObject& failed = panels::coveringPanel(s, root, "LevelFailed");
  const glm::vec2 boxSize{700, 600};
  GameObject& box = panels::titledBox(s, failed, "LEVEL FAILED", boxSize, 640);
  ui::text(s, box, "GiftsCaption", {{0.5f, 0}, {0, 104}, {500, 30}}, "FREE GIFTS FOR A VIDEO", 22, pal::kControl);

  // Free gifts, offered where a player who fell wants them most.
  GameObject& row = ui::group(s, failed, "Gifts");
  giftButton(s, row, "GiftCoins", -210, game::Gift::Coins, "coin", pal::kGold,
             call(gifts, &game::GamePlayGifts::Callforgiftcoins));
  giftButton(s, row, "GiftDiamonds", 0, game::Gift::Diamonds, "diamond", pal::kDiamond,
             call(gifts, &game::GamePlayGifts::Callforgiftdiamonds));
  giftButton(s, row, "GiftLives", 210, game::Gift::Lives, "heart", pal::kHeart,
             call(gifts, &game::GamePlayGifts::Callforgiftlives));

  const glm::vec2 size{150, 140};
  panels::tile(s, failed, "Home", {{0.5f, 0.5f}, {-95, 55}, size}, pal::kButton, "home", "HOME", dispatch(gm, "Home"));
  panels::tile(s, failed, "restart", {{0.5f, 0.5f}, {95, 55}, size}, pal::kButton, "restart", "RESTART",
               dispatch(gm, "restart"))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  panels::wideButton(s, failed, "Skip", {{0.5f, 0.5f}, {0, 215}, {340, kMinTouch}}, pal::kButtonGreen, "video",
                     "SKIP LEVEL", call(gm, &ZuGameManager::SkiplevelButton));
  failed.setActive(false);
  gm.levelfailed_panel = failed;
}

}  // namespace content::scenes
