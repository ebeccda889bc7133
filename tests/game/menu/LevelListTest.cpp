// The level list: levels up to one past the highest completed can be chosen,
// the next one is marked and scrolled to, a choice loads its gameplay scene
// 4 s later, and the record widgets keep each level's best toward better
// values only.
#include <gtest/gtest.h>

#include "game/level/ZuGameManager.h"
#include "game/menu/MenuTables.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using game::My_MenuScript;
using menufixture::Menu;
namespace keys = game::keys;

// Builds a menu whose save says that levels 1 to `levels` are completed. The lambda holds
// references to the arguments, so it is valid only during this call, and `more` runs last and can
// add record values.
Menu withLevels(int levels, const std::function<void(engine::IntStore&)>& more = {}) {
  return Menu([&](engine::IntStore& r) {
    r.setInt(keys::kLevels, levels);
    if (more) more(r);
  });
}

// Goes the player's way, through the garage, and so has to start from the main panel. The play
// button is there to click because these saves name no jeep, and jeep 0 is owned from the start.
void openList(Menu& g) {
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/PlayJeep");
}

float scrollValue(Menu& g) { return g.listScrollbar->value(); }

// With 24 completed, levels 1 to 25 are usable and 25 is marked. At 49 the marked level is 50, the
// last there is, so 60 must be cut to 49 or the mark would fall outside the list.
TEST(LevelList, LevelsUpToOnePastTheHighestCompletedAreUsableAndTheNextIsMarked) {
  struct Case {
    int levels;
    int lastUsable;
    float scroll;
  };
  // Above 49 or below 0 the save was edited or damaged: read as 49 and 0.
  for (const Case c : {Case{0, 1, 0.0f}, Case{24, 25, 0.4433648f}, Case{25, 26, 0.5534784f},
                       Case{49, 50, 0.9949031f}, Case{60, 50, 0.9949031f}, Case{-3, 1, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "levels " << c.levels);
    Menu g = withLevels(c.levels);
    // Which levels are usable is settled when the menu starts, so it is checked before the list is
    // opened. The mark is checked after opening.
    for (int n = 1; n <= menufixture::kLevels; ++n) EXPECT_EQ(g.levelUsable(n), n <= c.lastUsable) << "level " << n;
    openList(g);
    for (int n = 1; n <= menufixture::kLevels; ++n) EXPECT_EQ(g.levelMarked(n), n == c.lastUsable) << "level " << n;
    // The scrollbar moves a short moment after the list is shown, so time has to pass before it is
    // read.
    g.game.seconds(0.1);
    EXPECT_FLOAT_EQ(scrollValue(g), c.scroll);
  }
}

// Reads the scrollbar at three moments: before the list is shown, right after, and 0.05 s later.
// The first two must still give the built value of 0.5.
TEST(LevelList, TheScrollWaitsAShortMomentAfterTheListIsShown) {
  Menu g = withLevels(30);
  EXPECT_FLOAT_EQ(scrollValue(g), 0.5f);  // as built; the list is not shown yet
  openList(g);
  EXPECT_FLOAT_EQ(scrollValue(g), 0.5f);
  g.game.seconds(0.05);
  EXPECT_FLOAT_EQ(scrollValue(g), 0.6641946f);
  // The log names the highest completed level, 30, although the level marked in the list is 31.
  EXPECT_TRUE(g.game.logged("30is the new one"));
}

// The first showing marks level 8 and the second level 13. The loop over all levels fails if the
// mark on 8 is left behind.
TEST(LevelList, ShownTwiceItMarksOneLevelAndScrollsAgain) {
  Menu g = withLevels(7);
  openList(g);
  g.click("Canvas/Levels/LevelsBack");
  g.game.record().setInt(keys::kLevels, 12);  // completed meanwhile
  // Moved away by hand so that the final value must come from the second showing. A repeat of the
  // first would give 0.1138721, the row for 7.
  g.listScrollbar->setValue(0.0f);
  g.click("Canvas/Garage/PlayJeep");
  g.game.seconds(0.1);
  for (int n = 1; n <= menufixture::kLevels; ++n) EXPECT_EQ(g.levelMarked(n), n == 13) << "level " << n;
  EXPECT_FLOAT_EQ(scrollValue(g), 0.2237763f);
}

TEST(LevelList, OpenedStraightFromAGameplaySceneItMarksAndScrolls) {
  Menu g = withLevels(41);
  // Set before the menu is started again, since that start acts on it. No click follows: the list
  // has to mark level 42 and scroll by itself.
  game::ZuGameManager::GotoLevelSelection = true;
  g.startMenu();
  g.game.seconds(0.1);
  EXPECT_TRUE(g.levelMarked(42));
  EXPECT_FLOAT_EQ(scrollValue(g), 0.8831834f);
}

// The main list changes value at each multiple of 5 from 5 to 45, and its last row runs on to 50.
// The short list changes at 4, 8, 12 and 16 and ends after 20. Each row's first and last numbers
// are listed, so a boundary moved by one fails.
TEST(LevelListTables, TheScrollRowsMeetAtTheirBoundaries) {
  struct Row {
    int levels;
    // No value and 0 differ: none leaves the scrollbar where it is, while 0 moves it to that end.
    // An empty optional does not compare equal to one holding 0, so the checks below tell them
    // apart.
    std::optional<float> list, shortList;
  };
  const std::optional<float> none;
  const Row rows[] = {
      {-5, 0.0f, none},
      {3, 0.0f, none},
      {4, 0.0f, 0.2472107f},
      {5, 0.1138721f, 0.2472107f},
      {7, 0.1138721f, 0.2472107f},
      {8, 0.1138721f, 0.4936869f},
      {9, 0.1138721f, 0.4936869f},
      {10, 0.2237763f, 0.4936869f},
      {11, 0.2237763f, 0.4936869f},
      {12, 0.2237763f, 0.7544894f},
      {14, 0.2237763f, 0.7544894f},
      {15, 0.3339261f, 0.7544894f},
      {16, 0.3339261f, 1.0f},
      {19, 0.3339261f, 1.0f},
      {20, 0.4433648f, 1.0f},
      {21, 0.4433648f, none},
      {24, 0.4433648f, none},
      {25, 0.5534784f, none},
      {29, 0.5534784f, none},
      {30, 0.6641946f, none},
      {34, 0.6641946f, none},
      {35, 0.7758091f, none},
      {39, 0.7758091f, none},
      {40, 0.8831834f, none},
      {44, 0.8831834f, none},
      {45, 0.9949031f, none},
      {50, 0.9949031f, none},
      {51, none, none},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.levels);
    EXPECT_EQ(game::levelListScroll(r.levels), r.list);
    EXPECT_EQ(game::shortLevelListScroll(r.levels), r.shortList);
  }
}

TEST(LevelList, TheShortListScrollsOnlyFromFourToTwentyAfterATenthOfASecond) {
  struct Case {
    int levels;
    float value;
  };
  // 3 and 35 lie outside the short list's rows and must leave the bar at 0.5. 4 and 20 are the
  // first and last numbers that move it.
  for (const Case c : {Case{3, 0.5f}, Case{4, 0.2472107f}, Case{20, 1.0f}, Case{35, 0.5f}}) {
    SCOPED_TRACE(c.levels);
    Menu g = withLevels(c.levels);
    engine::Scene& s = *g.game.engine().scenes().activeScene();
    engine::GameObject& list = s.createObject("ShortList");
    // Kept inactive while it is put together, so that the component first comes alive with its
    // scrollbar already assigned.
    list.setActive(false);
    auto& bar = list.addComponent<engine::ui::Scrollbar>();
    bar.setValue(0.5f);
    list.addComponent<game::Displaycurrentlevel>().levelsscrollbar = bar;
    list.setActive(true);
    // The two waits fall on either side of the tenth of a second: nothing has moved after 0.05 s,
    // and the value is in place by 0.15 s.
    g.game.seconds(0.05);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    g.game.seconds(0.1);
    EXPECT_FLOAT_EQ(bar.value(), c.value);
  }
}

// Each gameplay scene serves ten levels, starting at scene 2. The cases sit at the edges of the
// tens: level 10 still loads scene 2 and 11 loads scene 3, level 40 loads scene 5 and 41 loads
// scene 6.
TEST(LevelChoice, ALevelLoadsItsGameplaySceneFourSecondsLater) {
  struct Case {
    int level;
    int scene;
  };
  for (const Case c : {Case{1, 2}, Case{10, 2}, Case{11, 3}, Case{21, 4}, Case{40, 5}, Case{41, 6}, Case{50, 6}}) {
    SCOPED_TRACE(c.level);
    // 49 completed makes all fifty levels usable, so each case can be clicked.
    Menu g = withLevels(49);
    openList(g);
    ASSERT_TRUE(g.click(g.entry(c.level)));
    EXPECT_EQ(My_MenuScript::lvlnumber, c.level);
    EXPECT_TRUE(g.shown("Canvas/Loading"));
    // 3.9 s is just short of the wait and the further 0.5 s takes it past. The load count must go
    // from 0 to exactly 1, so a scene loaded early or twice fails even if the right one ends up
    // active.
    g.game.seconds(3.9);
    EXPECT_EQ(g.loads[static_cast<std::size_t>(c.scene)], 0);
    EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), game::kMenuScene);
    g.game.seconds(0.5);
    EXPECT_EQ(g.loads[static_cast<std::size_t>(c.scene)], 1);
    EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), c.scene);
  }
}

// Notes the loading text at the end of every frame, as the player would see it drawn.
class PercentWatcher : public engine::Behaviour<PercentWatcher> {
 public:
  // Not owned. The vector must outlive this component and be set before `text`, because LateUpdate
  // uses it as soon as there is a text.
  std::vector<std::string>* shown = nullptr;
  engine::Ref<engine::ui::Text> text;
  void LateUpdate() override {
    // A text that stays the same over several frames is noted once, so the vector holds the
    // sequence of changes and does not depend on how many frames each one lasts.
    if (text && (shown->empty() || shown->back() != text->text)) shown->push_back(text->text);
  }
};

// A scene built in three steps, reporting its progress at each co_yield. The loading text scales
// progress to 90: a third shows as 30%, two thirds as 60%, and the finished build as 90%.
engine::BuildSteps gameplayInThreeParts(engine::Scene& s) {
  s.createObject("part1");
  co_yield 1.0f / 3.0f;
  s.createObject("part2");
  co_yield 2.0f / 3.0f;
  s.createObject("part3");
}

TEST(LevelChoice, TheLoadingTextCountsUpToNinetyPercentAndTheLevelsSceneTakesOver) {
  // Declared before the menu so that it is destroyed after it, since the watcher inside the menu's
  // scene keeps a plain pointer to it.
  std::vector<std::string> shown;
  Menu g = withLevels(0);
  // Level 1 loads scene 2, so the choice below runs this stepped builder.
  g.game.engine().scenes().registerScene(2, "Gameplay2", engine::SceneBuilder(gameplayInThreeParts));
  auto& w = g.game.engine().scenes().activeScene()->createObject("Watcher").addComponent<PercentWatcher>();
  w.shown = &shown;
  w.text = g.m().Loadingtext;
  openList(g);
  g.click(g.entry(1));
  g.game.seconds(4.0);
  // Bounded to ten frames, so a load that does not finish fails the checks below instead of
  // hanging the test.
  for (int i = 0; i < 10 && g.game.engine().scenes().activeSceneIndex() == game::kMenuScene; ++i) g.game.frames(1);
  // The leading empty string is the text as it stood before the level was chosen.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "0%", "30%", "60%", "90%"}));
  EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), 2);
  // The last part is created after the final co_yield, so finding it shows that the build ran to
  // its end before the scene took over.
  EXPECT_NE(g.find("part3"), nullptr);
}

TEST(LevelChoice, ALockedLevelsButtonDoesNothing) {
  // Three completed levels make 4 the last usable one, so 5 is the first locked entry.
  Menu g = withLevels(3);
  openList(g);
  g.click(g.entry(5));
  EXPECT_EQ(My_MenuScript::lvlnumber, 0);
  EXPECT_FALSE(g.shown("Canvas/Loading"));
}

TEST(LevelChoice, ANumberOutsideTheLevelsLoadsNothingAndTheLoadingPanelStays) {
  // 0 and 51 lie just outside the levels 1 to 50. The list has no entry for them, so the method is
  // called directly, and the 5 s that follow outlast the usual 4 s wait.
  for (const int level : {0, 51, -4}) {
    SCOPED_TRACE(level);
    Menu g;
    g.m().levelSelection_btn(level);
    g.game.seconds(5.0);
    EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), game::kMenuScene);
    EXPECT_TRUE(g.shown("Canvas/Loading"));
    EXPECT_TRUE(g.game.logged("no level " + std::to_string(level) + " to load"));
  }
}

// What a level's record widgets show and keep when the list is shown.
struct Records {
  // A 0 stands for nothing recorded. A run of 0 leaves both the best and the widget alone, and a
  // best of 0 is replaced by whatever run there is.
  int gp, menu;  // the last run's value and the best before the list is shown
  int best;      // the best after
  const char* shown;
};

TEST(RecordWidgets, StarsAreKeptOnlyTowardMore) {
  // The strip's fill: 1 -> 0.328, 2 -> 0.664, 3 -> full; -1 is the fill as built.
  for (const auto& [r, fill] : {std::pair{Records{2, 3, 3, ""}, 1.0f}, std::pair{Records{1, 0, 1, ""}, 0.328f},
                                std::pair{Records{3, 2, 3, ""}, 1.0f}, std::pair{Records{2, 0, 2, ""}, 0.664f},
                                std::pair{Records{0, 3, 3, ""}, -1.0f}}) {
    SCOPED_TRACE(testing::Message() << "run " << r.gp << ", best " << r.menu);
    Menu g = withLevels(10, [&](engine::IntStore& s) {
      // The run and the best are separate keys for the same level. Showing the list is what
      // carries a better run over into the best.
      s.setInt(keys::levelKey(keys::kGpBestRate, 4), r.gp);
      s.setInt(keys::levelKey(keys::kMenuBestRate, 4), r.menu);
    });
    openList(g);
    EXPECT_EQ(g.record(keys::levelKey(keys::kMenuBestRate, 4)), r.best);
    // The strip shows the best and not the run: a run of 2 against a best of 3 gives a full strip.
    EXPECT_FLOAT_EQ(g.find(g.entry(4) + "/Face/BestRating")->getComponent<engine::ui::Image>()->fillAmount, fill);
  }
}

TEST(RecordWidgets, CoinsAreKeptOnlyTowardMore) {
  // In the third case the best stays at 80, yet the text is not written, because without a run the
  // widget leaves itself as built.
  for (const Records r : {Records{90, 80, 90, "90"}, Records{70, 80, 80, "80"}, Records{0, 80, 80, "as built"},
                          Records{35, 0, 35, "35"}}) {
    SCOPED_TRACE(testing::Message() << "run " << r.gp << ", best " << r.menu);
    Menu g = withLevels(10, [&](engine::IntStore& s) {
      s.setInt(keys::levelKey(keys::kGpBestScore, 7), r.gp);
      s.setInt(keys::levelKey(keys::kMenuBestScore, 7), r.menu);
    });
    openList(g);
    EXPECT_EQ(g.record(keys::levelKey(keys::kMenuBestScore, 7)), r.best);
    EXPECT_EQ(g.text(g.entry(7) + "/Face/BestScore"), r.shown);
  }
}

// Here smaller is better, so the empty best of 0 cannot go through the plain comparison: 125 is
// not below 0, and no first time would ever be kept.
TEST(RecordWidgets, TimesAreKeptOnlyTowardShorterAndAnyRunSetsTheFirst) {
  Menu g = withLevels(10, [](engine::IntStore& s) { s.setInt(keys::levelKey(keys::kGpBestTime, 9), 125); });
  const std::string best = keys::levelKey(keys::kMenuBestTime, 9);
  struct Step {
    int run;
    int best;
    const char* shown;
  };
  // 125 s is 2 x 60 + 5, shown as 02:05. The slower 140 leaves that best and its text in place,
  // and 118 replaces both with 01:58.
  for (const Step s : {Step{125, 125, "02:05"}, Step{140, 125, "02:05"}, Step{118, 118, "01:58"}}) {
    SCOPED_TRACE(s.run);
    g.game.record().setInt(keys::levelKey(keys::kGpBestTime, 9), s.run);
    openList(g);  // shown again each time
    EXPECT_EQ(g.record(best), s.best);
    EXPECT_EQ(g.text(g.entry(9) + "/Face/Besttime"), s.shown);
    // Back to the main panel, where openList makes its first click on the next step.
    g.click("Canvas/Levels/LevelsBack");
    g.click("Canvas/Garage/Home");
  }
}

TEST(RecordWidgets, AWidgetOutsideANamedLevelEntryWritesNothing) {
  Menu g;
  engine::Scene& s = *g.game.engine().scenes().activeScene();
  // A real run under level 7, so that reading 07 or Level7 loosely as 7 would copy 50 into the
  // best and be caught below.
  g.game.record().setInt("gpBestScore7", 50);
  // A leading zero, a word before the number, and a number past the last level: none of them
  // counts as a level's name.
  for (const char* name : {"07", "Level7", "51"}) {
    SCOPED_TRACE(name);
    engine::GameObject& entry = s.createObject(name);
    engine::GameObject& face = s.createObject("Face", &entry);
    engine::GameObject& w = s.createObject("BestScore", &face);
    // Inactive until the text and the widget are both in place, so the widget's first showing
    // happens at setActive(true) with everything it looks for present.
    w.setActive(false);
    w.addComponent<engine::ui::Text>().text = "as built";
    w.addComponent<game::BestScore>();
    w.setActive(true);
    EXPECT_EQ(w.getComponent<engine::ui::Text>()->text, "as built");
    EXPECT_EQ(g.record("MenuBestScore7"), 0);
    EXPECT_TRUE(g.game.logged("not named with a level number"));
  }
}

// The count is read when the object is shown, not every time the record changes. Writing 7 while
// it is visible leaves the text at 0, and hiding and showing it again brings the 7.
TEST(MenuWidgets, TotalstarsShowsTheSpareLivesEachTimeItIsShown) {
  Menu g;
  engine::GameObject& o = g.game.engine().scenes().activeScene()->createObject("Stars");
  o.setActive(false);
  auto& text = o.addComponent<engine::ui::Text>();
  o.addComponent<game::Totalstars>();
  o.setActive(true);
  EXPECT_EQ(text.text, "0");
  g.game.record().setInt(keys::kExtraLives, 7);
  EXPECT_EQ(text.text, "0");
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(text.text, "7");
}

}  // namespace
