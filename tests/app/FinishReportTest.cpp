// The headless game's finish line: printed once for each finish, and never
// for a result that was already up when the session began (a level loaded
// straight after another one's finish).
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/HeadlessRunner.h"
#include "game/CrossSceneReset.h"
#include "game/level/ZuGameManager.h"
#include "game/record/RecordKeys.h"

TEST(FinishReport, ReportsEachNewFinishAndNotOneAlreadyUp) {
  game::resetCrossSceneState();
  engine::Engine engine;
  auto record = engine::IntStore::openInMemory(engine.log());
  record->setInt(game::keys::kFirstT, 1);
  app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()));
  engine::HeadlessRunner runner(engine);
  std::ostringstream out;

  game::ZuGameManager::lvlcomplete = true;  // the last level's results, still up
  app::HeadlessOptions o;
  o.level = 2;
  const app::SessionTools tools = app::startLevel(engine, o, out);
  runner.frames(3);
  ASSERT_NE(game::ZuGameManager::instance.get(), nullptr);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(tools.startedLevelFinished());

  game::ZuGameManager::lvlcomplete = true;  // this level's results come in
  runner.frames(2);
  EXPECT_EQ(out.str().rfind("level 2 finished", 0), 0u) << out.str();
  EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line: " << out.str();
  EXPECT_TRUE(tools.startedLevelFinished());
}
