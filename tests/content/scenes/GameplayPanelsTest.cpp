// The gameplay scene's panels as a player meets them: a panel over the play
// takes every press meant for what is under it, the loading panel every
// press there is; and on a monitor, a wide phone or a 4:3 screen a panel's
// buttons lie on the screen and its texts do not run into each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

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

std::string describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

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
    Level level(w, h);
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
