// Where a run starts: the first-launch scene unless told otherwise, the menu
// when asked for it, a level in its own gameplay scene with the level and the
// jeep chosen as the menu would choose them.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "engine/core/Scene.h"
#include "game/CrossSceneReset.h"
#include "game/menu/My_MenuScript.h"
#include "tests/kit/TestGame.h"

TEST(Start, TheGameStartsInTheSceneItWasGiven) {
  struct Case {
    std::optional<int> level;
    int scene;
    int active;     // the scene running once the start is through
    int lvlnumber;  // the level as the gameplay scene reads it
  };
  const Case cases[] = {
      {std::nullopt, 0, 0, 0},  // the default: the first launch
      {std::nullopt, 1, 1, 0},  // the menu
      {12, 3, 3, 12},
      {1, 2, 2, 1},
      {50, 6, 6, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + ", level " + std::to_string(c.level.value_or(0)));
    game::resetCrossSceneState();
    kit::TestGame g;
    // Stand-ins for the seven scenes, each naming itself.
    for (int i = 0; i <= 6; ++i)
      g.engine().scenes().registerScene(
          i, "Scene" + std::to_string(i),
          engine::SimpleSceneBuilder([i](engine::Scene& s) { s.createObject("Built" + std::to_string(i)); }));
    app::HeadlessOptions o;
    o.level = c.level;
    o.scene = c.scene;
    o.jeep = 7;
    std::ostringstream out;
    const app::SessionTools tools = app::startGame(g.engine(), o, out);
    g.frames(2);
    EXPECT_EQ(g.engine().scenes().activeSceneIndex(), c.active);
    EXPECT_NE(g.find("Built" + std::to_string(c.active)), nullptr);
    EXPECT_EQ(game::My_MenuScript::lvlnumber, c.lvlnumber);
    EXPECT_EQ(game::My_MenuScript::CurrentCar, 7);
    // The tools survive into whatever scene comes next.
    ASSERT_NE(tools.reporter, nullptr);
    EXPECT_NE(g.find("SessionTools"), nullptr);
    EXPECT_FALSE(tools.startedLevelFinished());
    EXPECT_EQ(out.str(), "");
  }
}
