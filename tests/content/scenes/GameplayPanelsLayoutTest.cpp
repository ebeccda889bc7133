// Each gameplay panel, opened the way the game opens it, on a landscape
// phone, a monitor, a large monitor and a portrait phone: every text fits
// its box at the size it is drawn, no control or text lies on another
// control of the panel, every control is big enough for a thumb and lies in
// the panel's box.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/level/ZuGameManager.h"
#include "game/record/RecordKeys.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/content/scenes/LayoutChecks.h"

namespace {

using engine::GameObject;
using gameplayscene::Level;
using game::ZuGameManager;

void fall(Level& level) { level.fall(); }

ZuGameManager& gm() { return Level::gm(); }

struct PanelCase {
  const char* name;
  std::function<void(Level&)> open;
  std::vector<std::string> roots;  // what is shown together
  std::string box;                 // the box every control lies in (none: no box)
};

const PanelCase kPanels[] = {
    {"pause", [](Level&) { gm().GameplayButtons("pause"); }, {"Canvas/Pause"}, "Canvas/Pause/Box"},
    {"level complete",
     [](Level& l) {
       l.at("Canvas/LevelComplete").setActive(true);
       l.at("Canvas/LevelCompleteButtons").setActive(true);
     },
     {"Canvas/LevelComplete", "Canvas/LevelCompleteButtons"},
     "Canvas/LevelComplete/Box"},
    {"rate prompt", [](Level& l) { l.at("Canvas/RateUs").setActive(true); }, {"Canvas/RateUs"}, "Canvas/RateUs/Box"},
    {"revival after a fall", fall, {"Canvas/Revival"}, "Canvas/Revival/Box"},
    {"revival from the HUD", [](Level&) { gm().GamePlayRespawn(); }, {"Canvas/Revival"}, "Canvas/Revival/Box"},
    // A revival hides neither close button: after one, the other route shows both.
    {"revival with both close buttons",
     [](Level& l) {
       fall(l);
       gm().watchvideorivival();
       gm().GamePlayRespawn();
     },
     {"Canvas/Revival"},
     "Canvas/Revival/Box"},
    {"level failed",
     [](Level& l) {
       fall(l);
       gm().rivivalcancel();
     },
     {"Canvas/LevelFailed"},
     "Canvas/LevelFailed/Box"},
    {"help", [](Level& l) { l.at("Canvas/HelpPanel").setActive(true); }, {"Canvas/HelpPanel"}, "Canvas/HelpPanel/Box"},
    {"loading", [](Level& l) { l.at("Canvas/Loading").setActive(true); }, {"Canvas/Loading"}, ""},
};

struct Size {
  int w, h;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }
const Size kSizes[] = {{854, 480}, {1280, 720}, {1920, 1080}, {720, 1280}};

class PanelLayout : public ::testing::TestWithParam<std::tuple<Size, int>> {};

TEST_P(PanelLayout, TextsFitControlsKeepApartAndAreThumbSized) {
  const auto [size, index] = GetParam();
  const PanelCase& panel = kPanels[index];
  Level level(1, {size.w, size.h});
  // Long numbers where the panels show balances.
  level.game.record().setInt(game::keys::kExtraLives, 888);
  panel.open(level);
  level.game.frames(2);
  std::vector<GameObject*> roots;
  for (const std::string& p : panel.roots) {
    roots.push_back(&level.at(p));
    ASSERT_TRUE(roots.back()->activeInHierarchy()) << p << " did not open";
  }
  const layoutchecks::Shown shown = layoutchecks::shownUnder(roots);
  EXPECT_FALSE(shown.texts.empty());
  std::vector<std::string> faults = layoutchecks::layoutFaults(shown, size.w, size.h);
  if (!panel.box.empty()) {
    const engine::ui::Rect box = layoutchecks::screenRect(level.at(panel.box));
    for (GameObject* c : shown.controls) {
      const engine::ui::Rect r = layoutchecks::screenRect(*c);
      if (r.x < box.x - 0.5f || r.y < box.y - 0.5f || r.x + r.w > box.x + box.w + 0.5f || r.y + r.h > box.y + box.h + 0.5f)
        faults.push_back(c->path() + " at " + layoutchecks::describe(r) + " pokes out of the box at " +
                         layoutchecks::describe(box));
    }
  }
  std::string report;
  for (const std::string& fault : faults) report += "\n  " + fault;
  EXPECT_TRUE(report.empty()) << panel.name << " at " << size.w << "x" << size.h << ":" << report;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Size, int>>& info) {
  const Size size = std::get<0>(info.param);
  std::string name = std::string(kPanels[std::get<1>(info.param)].name) + "_" + std::to_string(size.w) + "x" +
                     std::to_string(size.h);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(PanelsAndSizes, PanelLayout,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::Range(0, static_cast<int>(std::size(kPanels)))),
                         caseName);

// The player's interface scale: the pause panel at 75 % and 150 % still fits
// the screen whole, its texts in their boxes and its controls apart (a
// thumb's size following the scale the canvas really took).
TEST(PanelLayoutAtInterfaceScale, ThePausePanelStaysWholeOnTheScreen) {
  for (const float factor : {0.75f, 1.5f})
    for (const Size size : kSizes) {
      SCOPED_TRACE(std::to_string(factor) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
      Level level(1, {size.w, size.h});
      engine::ui::InterfaceScale scale{factor};
      level.game.engine().provide<engine::ui::InterfaceScale>(&scale);
      gm().GameplayButtons("pause");
      level.game.frames(2);
      const auto* canvas = level.at("Canvas").getComponent<engine::ui::Canvas>();
      const float chosen = canvas->scaleFactor();
      level.game.engine().provide<engine::ui::InterfaceScale>(nullptr);
      const float full = canvas->scaleFactor();
      level.game.engine().provide<engine::ui::InterfaceScale>(&scale);
      if (factor < 1.0f) {
        EXPECT_NEAR(chosen / full, factor, 1e-4f);
      } else {
        EXPECT_GE(chosen / full, 1.0f);
      }
      const layoutchecks::Shown shown = layoutchecks::shownUnder({&level.at("Canvas/Pause")});
      std::string report;
      for (const std::string& f : layoutchecks::layoutFaults(shown, size.w, size.h, chosen / full))
        report += "\n  " + f;
      const engine::ui::Rect box = layoutchecks::screenRect(level.at("Canvas/Pause/Box"));
      if (box.x < -0.5f || box.y < -0.5f || box.x + box.w > size.w + 0.5f || box.y + box.h > size.h + 0.5f)
        report += "\n  the box at " + layoutchecks::describe(box) + " leaves the screen";
      EXPECT_TRUE(report.empty()) << report;
      level.game.engine().provide<engine::ui::InterfaceScale>(nullptr);
    }
}

}  // namespace
