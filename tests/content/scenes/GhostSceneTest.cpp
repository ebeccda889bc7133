// The ghost in the real gameplay scene of level 1: the finish keeps the best
// run (only a faster one replaces it) together with the run's results, the
// translucent jeep follows the best run at the same time into the run, and
// the HUD compares the splits at the save points.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "content/scenes/SplitTimeView.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/GhostTable.h"
#include "game/ghost/GhostCodec.h"
#include "game/ghost/GhostRecorder.h"
#include "game/level/ConterTime.h"
#include "game/level/OnCarObjects.h"
#include "game/level/triggercomplete.h"
#include "game/settings/PlayerSettings.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using game::ghost::GhostRun;
using game::ghost::Pose;
using gameplayscene::Level;

engine::DebugLog& quietLog() {
  static engine::DebugLog log;
  return log;
}

std::optional<GhostRun> storedGhost(Level& l, int level = 1) {
  const engine::GhostTable table(l.game.record(), quietLog());
  auto row = table.get(level);
  if (!row) return std::nullopt;
  GhostRun run;
  std::string error;
  EXPECT_TRUE(game::ghost::decode(*row, run, error)) << error;
  return run;
}

// A straight run along +z at 10 m/s, kept as level 1's ghost.
GhostRun straightRun(int32_t timeMs, std::vector<int32_t> splits = {}) {
  GhostRun run;
  run.timeMs = timeMs;
  run.splitsMs = std::move(splits);
  for (int i = 0; i * 50 <= timeMs; ++i) run.samples.push_back({glm::vec3(0.0f, 5.0f, 0.5f * static_cast<float>(i)), {}});
  return run;
}

void store(Level& l, const GhostRun& run) {
  engine::GhostTable table(l.game.record(), quietLog());
  ASSERT_TRUE(table.put(game::ghost::encode(1, run)));
}

// Starts the level again, as the restart button does, so what was stored is what it loads.
void restart(Level& l) {
  l.game.engine().scenes().loadScene(game::sceneForLevel(1));
  l.game.frames(2);
}

// The jeep reaches the finish now, as the physics reports it, and the results are written after the celebration.
void finishNow(Level& l) {
  auto* finish = l.at("Levels/Track1/Markers/Finish").getComponent<game::triggercomplete>();
  ASSERT_NE(finish, nullptr);
  finish->OnTriggerEnter(l.jeep());
  l.game.seconds(6.0);
}

GameObject& body(Level& l) { return l.at("Ghost/Body"); }

struct Replacement {
  const char* name;
  std::optional<int32_t> storedMs;  // the ghost kept before the run
  bool replaced;
};

class GhostReplacement : public ::testing::TestWithParam<Replacement> {};

TEST_P(GhostReplacement, OnlyAFasterFinishReplacesTheGhost) {
  const Replacement c = GetParam();
  Level l(1);
  if (c.storedMs) {
    store(l, straightRun(*c.storedMs));
    restart(l);
  }
  l.game.seconds(3.0);
  const float runSeconds = game::ConterTime::TimeCount;
  finishNow(l);

  const std::optional<GhostRun> kept = storedGhost(l);
  ASSERT_TRUE(kept);
  const int32_t runMs = game::ghost::toMs(runSeconds);
  if (c.replaced) {
    EXPECT_EQ(kept->timeMs, runMs);
    // Twenty samples a second from the start to the finish, where the jeep stood.
    EXPECT_EQ(kept->samples.size(), static_cast<std::size_t>(runMs / 50 + 1));
    EXPECT_LT(glm::distance(kept->samples.back().position, l.jeep().transform().position()), 0.05f);
  } else {
    EXPECT_EQ(kept->timeMs, *c.storedMs);
  }
  // The level-complete panel says how the run compares.
  const std::string line = l.at("Canvas/LevelComplete/Box/BestRun").getComponent<engine::ui::Text>()->text;
  if (!c.storedMs) {
    EXPECT_EQ(line, "NEW BEST TIME!");
  } else {
    EXPECT_EQ(line, std::string(c.replaced ? "NEW BEST  " : "BEST ") + game::ghost::gapText(runMs - *c.storedMs) + " s");
  }
}

INSTANTIATE_TEST_SUITE_P(Finish, GhostReplacement,
                         ::testing::Values(Replacement{"NoGhostYet", std::nullopt, true},
                                           Replacement{"SlowerGhost", 10000, true},
                                           Replacement{"FasterGhost", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that refuses part of the finish's writes, set up behind the game's back.
struct RefusedWrite {
  const char* name;
  const char* sql;
  bool resultsKept;
  bool ghostKept;
};

class FinishTransaction : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(FinishTransaction, TheResultsAreKeptWhateverBecomesOfTheGhost) {
  const RefusedWrite c = GetParam();
  Level l(1);
  ASSERT_EQ(sqlite3_exec(l.game.record().connection(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
  l.game.seconds(3.0);
  const int32_t runMs = game::ghost::toMs(game::ConterTime::TimeCount);
  finishNow(l);
  const std::optional<GhostRun> ghost = storedGhost(l);
  EXPECT_EQ(ghost.has_value(), c.ghostKept);
  if (ghost) {
    EXPECT_EQ(ghost->timeMs, runMs);
  }
  const int32_t bestTime = l.game.record().getInt(game::keys::levelKey(game::keys::kGpBestTime, 1), -1);
  const int32_t stars = l.game.record().getInt(game::keys::levelKey(game::keys::kGpBestRate, 1), -1);
  if (c.resultsKept) {
    EXPECT_NE(bestTime, -1);
    EXPECT_GE(stars, 1);
  } else {
    EXPECT_EQ(bestTime, -1);
    EXPECT_EQ(stars, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Finish, FinishTransaction,
    ::testing::Values(
        RefusedWrite{"GhostRefused",
                     "CREATE TRIGGER refuse BEFORE INSERT ON ghosts BEGIN SELECT RAISE(ABORT, 'refused'); END", true,
                     false},
        // A hand-edited or foreign save: its table is set aside and the ghost kept in a fresh one.
        RefusedWrite{"GhostsTableOfAnotherShape",
                     "DROP TABLE ghosts; CREATE TABLE ghosts (level INTEGER PRIMARY KEY, data BLOB); "
                     "INSERT INTO ghosts VALUES (1, x'00')",
                     true, true},
        RefusedWrite{"GhostsIsAView", "DROP TABLE ghosts; CREATE VIEW ghosts AS SELECT 1 AS level", true, false},
        RefusedWrite{"SettingsTableOfAnotherShape", "DROP TABLE IF EXISTS settings; CREATE TABLE settings (name TEXT, other BLOB)", true, true},
        // The record's own write failing still undoes the whole finish.
        RefusedWrite{"BestTimeRefused",
                     "CREATE TRIGGER refuse BEFORE INSERT ON record WHEN NEW.key = 'gpBestime1' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                     false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GhostPlayback, TheGhostIsWhereTheBestRunWasAtTheSameTimeIntoTheRun) {
  Level l(1);
  l.autopilot();
  struct Seen {
    float t;
    glm::vec3 at;
  };
  std::vector<Seen> path;
  for (int f = 0; f < 8 * 60; ++f) {
    l.game.frames(1);
    path.push_back({game::ConterTime::TimeCount, l.jeep().transform().position()});
  }
  finishNow(l);
  ASSERT_TRUE(storedGhost(l));

  // The second run: nobody drives, the jeep stands on the start.
  engine::GameObject* pilot = l.game.find("Autopilot");
  ASSERT_NE(pilot, nullptr);
  l.game.engine().destroy(*pilot);
  restart(l);
  const auto pathAt = [&](float t) {
    std::size_t i = 1;
    while (i + 1 < path.size() && path[i].t < t) ++i;
    const float f = std::clamp((t - path[i - 1].t) / (path[i].t - path[i - 1].t), 0.0f, 1.0f);
    return glm::mix(path[i - 1].at, path[i].at, f);
  };
  float farthest = 0.0f;
  for (int f = 0; f < 7 * 60; ++f) {
    l.game.frames(1);
    if (f < 2 || f % 5) continue;
    ASSERT_TRUE(body(l).activeInHierarchy()) << "at frame " << f;
    const glm::vec3 ghost = body(l).transform().position();
    EXPECT_LT(glm::distance(ghost, pathAt(game::ConterTime::TimeCount)), 0.1f) << "at " << game::ConterTime::TimeCount;
    farthest = std::max(farthest, glm::distance(ghost, l.jeep().transform().position()));
  }
  EXPECT_GT(farthest, 20.0f) << "the ghost drove on while the jeep stood";

  // Behind the pause panel the timer stops, and the ghost with it.
  const glm::vec3 before = body(l).transform().position();
  gameplayscene::Level::gm().GameplayButtons("pause");
  l.game.seconds(1.0);
  EXPECT_LT(glm::distance(body(l).transform().position(), before), 1e-3f);
}

TEST(GhostPlayback, TheGhostIsATranslucentJeepNothingTouches) {
  Level l(1);
  store(l, straightRun(20000));
  restart(l);
  l.game.frames(3);
  ASSERT_TRUE(body(l).activeInHierarchy());
  // The body and its wheels in one translucent mesh: one draw.
  const auto looks = body(l).getComponentsInChildren<engine::render::MeshRenderer>();
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_NEAR(looks[0]->material.color.a, 0.35f, 1e-6f);
  std::size_t jeepTriangles = 0;
  for (const auto* part : l.jeep().getComponentsInChildren<engine::render::MeshRenderer>())
    jeepTriangles += part->mesh->triangleCount();
  EXPECT_EQ(looks[0]->mesh->triangleCount(), jeepTriangles);
  EXPECT_TRUE(body(l).getComponentsInChildren<engine::physics::BoxCollider>().empty());
  EXPECT_TRUE(body(l).getComponentsInChildren<engine::physics::Rigidbody>().empty());
}

TEST(GhostPlayback, TurnedOffInTheSettingsNoGhostShows) {
  Level l(1);
  game::PlayerSettings settings;
  l.game.engine().provide<game::PlayerSettings>(&settings);
  store(l, straightRun(20000));
  restart(l);
  l.game.frames(3);
  EXPECT_TRUE(body(l).activeInHierarchy());
  settings.showGhost = false;
  l.game.frames(1);
  EXPECT_FALSE(body(l).activeInHierarchy());
  l.game.engine().provide<game::PlayerSettings>(nullptr);
}

struct SplitCase {
  const char* name;
  int32_t bestMs;  // the best run's time at the second save point
  bool ahead;
};

class SplitSigns : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSigns, AtASavePointTheGapToTheBestRunShowsForTwoSeconds) {
  const SplitCase c = GetParam();
  Level l(1);
  // The best run never reached the first save point: it has nothing to compare there.
  store(l, straightRun(60000, {game::ghost::kNotReached, c.bestMs}));
  restart(l);
  std::vector<GameObject*> points;
  GameObject& markers = l.at("Levels/Track1/Markers");
  for (std::size_t i = 0; i < markers.childCount(); ++i)
    if (markers.child(i)->name() == "SavePoint") points.push_back(markers.child(i));
  ASSERT_GE(points.size(), 2u);
  auto* pickups = l.jeep().getComponent<game::OnCarObjects>();
  GameObject& readout = l.at("Canvas/HUD/SplitTime/Readout");

  l.game.seconds(1.0);
  const int32_t firstMs = game::ghost::toMs(game::ConterTime::TimeCount);
  pickups->OnTriggerEnter(*points[0]);
  l.game.frames(1);
  EXPECT_FALSE(readout.activeSelf()) << "no time of the best run to compare with";

  l.game.seconds(1.5);
  const int32_t nowMs = game::ghost::toMs(game::ConterTime::TimeCount);
  pickups->OnTriggerEnter(*points[1]);
  l.game.frames(1);
  ASSERT_TRUE(readout.activeSelf());
  const auto& label = *l.at("Canvas/HUD/SplitTime/Readout/Label").getComponent<engine::ui::Text>();
  EXPECT_EQ(label.text, game::ghost::gapText(nowMs - c.bestMs));
  EXPECT_EQ(label.text[0], c.ahead ? '-' : '+');
  EXPECT_EQ(label.color, c.ahead ? content::scenes::SplitTimeView::kAhead : content::scenes::SplitTimeView::kBehind);
  EXPECT_EQ(game::ghost::GhostRecorder::instance->run().splitsMs,
            (std::vector<int32_t>{firstMs, nowMs}))
      << "this run keeps both save points' times";
  l.game.seconds(1.9);
  EXPECT_TRUE(readout.activeSelf());
  l.game.seconds(0.2);
  EXPECT_FALSE(readout.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SavePoints, SplitSigns,
                         ::testing::Values(SplitCase{"Ahead", 9000, true}, SplitCase{"Behind", 700, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
