// The gameplay scene's panels as a player meets them: a panel over the play
// takes every press meant for what is under it, the loading panel every
// press there is; on a monitor, a wide phone or a 4:3 screen a panel's
// buttons lie on the screen and its texts do not run into each other; and
// what the panels show of the game: the spare lives, the gifts' amounts, the
// revival's close button and the pause panel's sound switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/level/ZuGameManager.h"
#include "game/rewards/Gifts.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/content/scenes/LayoutChecks.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Rect;
using engine::ui::RectTransform;

using gameplayscene::Level;

// Each panel that covers the play, with what is shown together with it.
const std::vector<std::vector<std::string>> kPanels = {
    {"Canvas/LevelComplete", "Canvas/LevelCompleteButtons"},
    {"Canvas/Pause"},
    {"Canvas/RateUs"},
    {"Canvas/Revival"},
    {"Canvas/LevelFailed"},
    {"Canvas/HelpPanel"},
    {"Canvas/Loading"},
};

using layoutchecks::describe;
using layoutchecks::overlap;

}  // namespace

TEST(GameplayPanels, APanelTakesThePressesMeantForWhatIsUnderItAndTheLoadingPanelTakesThemAll) {
  Level level;
  GameObject& canvas = level.at("Canvas");
  const std::vector<Button*> hud = Level::shownButtons(level.at("Canvas/HUD"));
  ASSERT_FALSE(hud.empty());
  for (Button* b : hud) EXPECT_TRUE(level.reaches(*b)) << b->gameObject().path();

  for (const auto& panel : kPanels) {
    SCOPED_TRACE(panel.front());
    // The HUD stays shown under the panel: the worst case (the revival panel after a fall).
    for (const std::string& p : panel) level.at(p).setActive(true);
    for (Button* b : hud) EXPECT_FALSE(level.reaches(*b)) << b->gameObject().path() << " under the panel";
    for (const std::string& p : panel)
      for (Button* b : Level::shownButtons(level.at(p))) EXPECT_TRUE(level.reaches(*b)) << b->gameObject().path();

    // A load on its way: nothing of the panel, or of anything else, takes a press.
    level.at("Canvas/Loading").setActive(true);
    for (Button* b : Level::shownButtons(canvas))
      EXPECT_FALSE(level.reaches(*b)) << b->gameObject().path() << " under the loading panel";
    level.at("Canvas/Loading").setActive(false);
    for (const std::string& p : panel) level.at(p).setActive(false);
  }
}

TEST(GameplayPanels, ButtonsLieOnTheScreenAndTextsKeepApart) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}, std::pair{480, 854}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Level level(1, {w, h});
    for (const auto& panel : kPanels) {
      SCOPED_TRACE(panel.front());
      std::vector<const engine::ui::Text*> texts;
      for (const std::string& p : panel) {
        GameObject& g = level.at(p);
        g.setActive(true);
        for (Button* b : Level::shownButtons(g)) {
          const Rect r = b->gameObject().getComponent<RectTransform>()->screenRect();
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
              << b->gameObject().path() << " at " << describe(r);
        }
        // A button's own label sits on it; every other text needs room of its own.
        for (const engine::ui::Text* t : g.getComponentsInChildren<engine::ui::Text>())
          if (!t->gameObject().parent()->getComponent<Button>()) texts.push_back(t);
      }
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          const Rect a = texts[i]->gameObject().getComponent<RectTransform>()->screenRect();
          const Rect b = texts[j]->gameObject().getComponent<RectTransform>()->screenRect();
          EXPECT_FALSE(overlap(a, b)) << texts[i]->gameObject().path() << " (" << describe(a) << ") and "
                                      << texts[j]->gameObject().path() << " (" << describe(b) << ")";
        }
      for (const std::string& p : panel) level.at(p).setActive(false);
    }
  }
}

namespace {

game::ZuGameManager& gm() { return Level::gm(); }

void fall(Level& level) { level.fall(); }

std::string text(Level& level, const std::string& path) {
  const auto* t = level.at(path).getComponent<engine::ui::Text>();
  return t ? t->text : "(no text)";
}

}  // namespace

TEST(GameplayPanels, TheRevivalPanelShowsTheSpareLivesEachTimeItOpens) {
  Level level;
  level.game.record().setInt(game::keys::kExtraLives, 3);
  gm().GamePlayRespawn();
  level.game.frames(1);
  EXPECT_EQ(text(level, "Canvas/Revival/Box/SpareLives"), "SPARE LIVES: 3");
  ASSERT_TRUE(level.game.click("Canvas/Revival/Box/Close"));
  // A gift elsewhere, then a fall: the panel shows the new balance.
  level.game.record().setInt(game::keys::kExtraLives, 5);
  fall(level);
  level.game.frames(1);
  EXPECT_EQ(text(level, "Canvas/Revival/Box/SpareLives"), "SPARE LIVES: 5");
  // Spending one revives and leaves the panel; the next opening shows what is left.
  ASSERT_TRUE(level.game.click("Canvas/Revival/Box/UseLife"));
  EXPECT_FALSE(level.at("Canvas/Revival").activeSelf());
  gm().GamePlayRespawn();
  level.game.frames(1);
  EXPECT_EQ(text(level, "Canvas/Revival/Box/SpareLives"), "SPARE LIVES: 4");
}

TEST(GameplayPanels, TheRevivalsCloseButtonSitsInOneCornerWhicheverWayThePanelOpened) {
  Level level;
  level.game.record().setInt(game::keys::kExtraLives, 1);
  GameObject& back = level.at("Canvas/Revival/Box/Close");
  GameObject& giveUp = level.at("Canvas/Revival/Box/CloseFail");
  const auto rectOf = [](GameObject& g) { return g.getComponent<RectTransform>()->screenRect(); };

  gm().GamePlayRespawn();
  level.game.frames(1);
  ASSERT_TRUE(back.activeInHierarchy());
  ASSERT_FALSE(giveUp.activeInHierarchy());
  const Rect fromHud = rectOf(back);
  ASSERT_TRUE(level.game.click("Canvas/Revival/Box/Close"));

  fall(level);
  level.game.frames(1);
  ASSERT_FALSE(back.activeInHierarchy());
  ASSERT_TRUE(giveUp.activeInHierarchy());
  const Rect afterFall = rectOf(giveUp);
  EXPECT_FLOAT_EQ(afterFall.x, fromHud.x);
  EXPECT_FLOAT_EQ(afterFall.y, fromHud.y);
  const Rect box = rectOf(level.at("Canvas/Revival/Box"));
  EXPECT_GT(afterFall.x, box.x + box.w / 2) << "the right-hand corner";
  EXPECT_LT(afterFall.y, box.y + box.h / 4) << "the top corner";

  // A revival hides neither, so the HUD's route now shows both: each stays
  // pressable and does what it did, neither lies on the other.
  ASSERT_TRUE(level.game.click("Canvas/Revival/Box/UseLife"));
  gm().GamePlayRespawn();
  level.game.frames(1);
  ASSERT_TRUE(back.activeInHierarchy() && giveUp.activeInHierarchy());
  EXPECT_FLOAT_EQ(rectOf(back).x, fromHud.x);
  EXPECT_FLOAT_EQ(rectOf(back).y, fromHud.y);
  EXPECT_FALSE(overlap(rectOf(back), rectOf(giveUp))) << describe(rectOf(back)) << " and " << describe(rectOf(giveUp));
  EXPECT_TRUE(level.reaches(*back.getComponent<Button>()));
  EXPECT_TRUE(level.reaches(*giveUp.getComponent<Button>()));
  ASSERT_TRUE(level.game.click("Canvas/Revival/Box/CloseFail"));
  EXPECT_TRUE(level.at("Canvas/LevelFailed").activeSelf()) << "giving up still fails the level";
}

TEST(GameplayPanels, ThePauseSoundSwitchMutesAndUnmutesLikeTheMenus) {
  Level level;
  auto& audio = level.audio;
  const auto toggle = [&] { return level.at("Canvas/Pause/Sound").getComponent<engine::ui::Toggle>(); };
  ASSERT_NE(toggle(), nullptr);
  ASSERT_TRUE(level.game.click("Canvas/HUD/Pause"));
  EXPECT_FALSE(toggle()->isOn()) << "never chosen: sound on";
  EXPECT_TRUE(level.at("Canvas/Pause/Sound/SoundOn").activeSelf());
  EXPECT_FALSE(level.at("Canvas/Pause/Sound/SoundOff").activeSelf());

  ASSERT_TRUE(level.game.click("Canvas/Pause/Sound"));
  EXPECT_EQ(level.game.record().getInt(game::keys::kSound), 2);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(level.at("Canvas/Pause/Sound/SoundOff").activeSelf());
  EXPECT_FALSE(level.at("Canvas/Pause/Sound/SoundOn").activeSelf());
  // The dispatcher applies the same saved choice on its next press.
  ASSERT_TRUE(level.game.click("Canvas/Pause/resume"));
  EXPECT_TRUE(audio.paused());

  // Opened again, the switch shows the saved choice, and turns the sound back on.
  ASSERT_TRUE(level.game.click("Canvas/HUD/Pause"));
  EXPECT_TRUE(toggle()->isOn());
  ASSERT_TRUE(level.game.click("Canvas/Pause/Sound"));
  EXPECT_EQ(level.game.record().getInt(game::keys::kSound), 3);
  EXPECT_FALSE(audio.paused());
  ASSERT_TRUE(level.game.click("Canvas/Pause/resume"));
  EXPECT_FALSE(audio.paused());
}

TEST(GameplayPanels, EachGiftButtonShowsTheAmountItGrantsAndAVideoMark) {
  Level level;
  gm().levelfail_fn();
  level.game.frames(1);
  const std::pair<const char*, game::Gift> gifts[] = {
      {"GiftCoins", game::Gift::Coins}, {"GiftDiamonds", game::Gift::Diamonds}, {"GiftLives", game::Gift::Lives}};
  for (auto [name, gift] : gifts) {
    SCOPED_TRACE(name);
    const std::string at = std::string("Canvas/LevelFailed/Gifts/") + name;
    EXPECT_EQ(text(level, at + "/Amount"), std::to_string(game::giftRow(gift).amount));
    GameObject& badge = level.at(at + "/VideoBadge/Icon");
    EXPECT_TRUE(badge.activeInHierarchy());
    EXPECT_EQ(badge.getComponent<engine::ui::Image>()->sprite, "video");
  }
}
