// Past the finish line the jeep comes to rest on the deck. The garage's
// fastest jeep is launched at its top speed along the finish run of the real
// gameplay scene, the gas is let go as it crosses the line, and from there on
// only what the finish does to it (the handbrake it holds) stops it: it must
// stand still on the run-off, on top of the deck, before the results show.
//
// ctest runs a table of levels and every jeep on level 1;
// `scripts/validate_levels.sh --finish` runs all 50 levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/audio/SoundBank.h"
#include "content/autopilot/TrackPath.h"
#include "content/jeeps/JeepCatalogue.h"
#include "content/scenes/GameplayScene.h"
#include "content/track/SlabMesh.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/SteeringSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/kit/TestGame.h"

namespace {

using content::track::PieceKind;
using content::track::Sample;

// The jeep with the highest top speed in the garage.
int fastestJeep() {
  int best = 0;
  float top = 0.0f;
  for (int i = 0; i < content::jeeps::kJeepCount; ++i) {
    const float t = engine::vehicle::tuningFor(content::jeeps::jeep(i).ratings).topSpeedKmh;
    if (t > top) top = t, best = i;
  }
  return best;
}

// The results show 5.6 s after the finish contact (the celebration starts at
// 2 s and lasts 3.6 s); the heaviest fast jeep needs a little longer to stand.
constexpr float kStandBy = 6.5f;
// Where on the finish run the jeep is launched, metres before the line.
constexpr float kLaunchBefore = 20.0f;

struct FinishRun {
  int level;
  int jeep;
  bool gasHeld = false;  // the player keeps the gas down past the line
};

void PrintTo(const FinishRun& r, std::ostream* os) {
  *os << "level " << r.level << ", jeep " << r.jeep << (r.gasHeld ? ", gas held" : "");
}

std::string nameOf(const ::testing::TestParamInfo<FinishRun>& info) {
  return "Level" + std::to_string(info.param.level) + "Jeep" + std::to_string(info.param.jeep) +
         (info.param.gasHeld ? "GasHeld" : "");
}

class FinishRunOff : public ::testing::TestWithParam<FinishRun> {};

TEST_P(FinishRunOff, TheJeepComesToRestOnTheRunOffBeforeTheResultsShow) {
  const FinishRun run = GetParam();
  gameplayscene::Level g(run.level, {}, run.jeep);
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  ASSERT_NE(gm, nullptr) << "the gameplay scene did not start";
  engine::GameObject* jeep = gm->veh.get();
  ASSERT_NE(jeep, nullptr);
  auto* car = jeep->getComponent<engine::vehicle::VehicleController>();
  auto* body = jeep->getComponent<engine::physics::Rigidbody>();
  engine::GameObject* trackRoot = g.game.find("Levels/Track" + std::to_string(run.level));
  ASSERT_TRUE(car && body && trackRoot);
  const auto* path = trackRoot->getComponent<content::autopilot::TrackPath>();
  ASSERT_NE(path, nullptr);
  ASSERT_GE(path->pieces.size(), 3u);
  const auto& finishRun = path->pieces[path->pieces.size() - 2];
  const auto& runOff = path->pieces.back();
  ASSERT_EQ(finishRun.kind, PieceKind::FinishRun);
  ASSERT_EQ(runOff.kind, PieceKind::RunOff);
  const glm::mat4 toWorld = trackRoot->transform().worldMatrix();
  auto world = [&](const Sample& s) { return glm::vec3(toWorld * glm::vec4(s.position, 1.0f)); };
  const Sample& line = path->samples[static_cast<std::size_t>(finishRun.lastSample)];
  const Sample& end = path->samples[static_cast<std::size_t>(runOff.lastSample)];
  int launchAt = finishRun.lastSample;
  while (launchAt > finishRun.firstSample &&
         line.distance - path->samples[static_cast<std::size_t>(launchAt)].distance < kLaunchBefore)
    --launchAt;
  const Sample& launch = path->samples[static_cast<std::size_t>(launchAt)];

  // On the deck as the start marker puts it, at full speed along the track,
  // the gas down to hold that speed to the line.
  const float top = car->tuning.topSpeedKmh;
  const glm::quat heading = glm::angleAxis(glm::radians(launch.yaw), glm::vec3(0, 1, 0));
  jeep->transform().setPosition(world(launch) + glm::vec3(0.0f, 0.5f, 0.0f));
  jeep->transform().setRotation(heading);
  body->teleport(jeep->transform().position(), heading);
  body->setLinearVelocity(heading * glm::vec3(0.0f, 0.0f, top / 3.6f));
  body->setAngularVelocity(glm::vec3(0.0f));
  car->setInput({.throttle = 1.0f});

  for (int i = 0; i < 10 * 60 && !game::triggercomplete::finsihed; ++i) g.game.frames(1);
  ASSERT_TRUE(game::triggercomplete::finsihed) << "the jeep never reached the finish line";
  const float crossing = car->currentSpeed();
  EXPECT_GT(crossing, 0.95f * top) << "it crossed the line below its top speed";
  // From here on only the finish brakes it (and the barrier, if it is still driven).
  if (!run.gasHeld) car->setInput({});

  const glm::vec3 from = world(line), to = world(end);
  const glm::vec3 along = glm::normalize(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
  const float runOffLength = end.distance - line.distance;
  float stoodAfter = -1.0f, furthest = 0.0f;
  for (int i = 0; i < static_cast<int>(kStandBy * 60.0f); ++i) {
    g.game.frames(1);
    furthest = std::max(furthest, glm::dot(jeep->transform().position() - from, along));
    if (car->currentSpeed() >= 1.0f) stoodAfter = -1.0f;
    else if (stoodAfter < 0.0f) stoodAfter = (i + 1) / 60.0f;
  }
  const glm::vec3 at = jeep->transform().position();
  const float past = glm::dot(at - from, along);
  const float aside = glm::length(glm::cross(at - from, along));
  std::printf("level %2d, jeep %2d%s: crossed the line at %.1f km/h (top %.1f), %s, %.1f m past it (run-off %.0f m)\n",
              run.level, run.jeep, run.gasHeld ? " on the gas" : "", crossing, top,
              stoodAfter < 0.0f ? "still moving" : ("stood from " + std::to_string(stoodAfter).substr(0, 4) + " s").c_str(),
              furthest, runOffLength);

  EXPECT_LT(car->currentSpeed(), 1.0f) << kStandBy << " s after the finish it still moves";
  EXPECT_GT(past, 0.0f);
  EXPECT_LT(furthest, runOffLength) << "it ran past the end of the run-off";
  // Let go of the gas, the handbrake alone stops it: its nose never reaches the barrier.
  const float barrierAt = runOffLength - static_cast<float>(content::track::kBarrierDepth);
  if (!run.gasHeld) {
    EXPECT_LT(furthest + content::jeeps::jeep(run.jeep).shape.length / 2.0f, barrierAt)
        << "it needed the barrier to stop";
  }
  EXPECT_LT(aside, end.width / 2.0f) << "it left the deck sideways";
  EXPECT_GT(at.y, std::min(from.y, to.y) - 0.2f) << "it is below the deck";
  EXPECT_LT(at.y, std::max(from.y, to.y) + 1.0f) << "it is not on the deck";
  EXPECT_GE(car->wheelsOnGround(), 3) << "it is not standing on its wheels";
}

std::vector<FinishRun> fastestOn(std::vector<int> levels) {
  std::vector<FinishRun> runs;
  for (int level : levels) runs.push_back({level, fastestJeep()});
  return runs;
}

std::vector<FinishRun> everyJeepOn(int level) {
  std::vector<FinishRun> runs;
  for (int j = 0; j < content::jeeps::kJeepCount; ++j) runs.push_back({level, j});
  return runs;
}

std::vector<int> everyLevel() {
  std::vector<int> levels;
  for (int n = 1; n <= 50; ++n) levels.push_back(n);
  return levels;
}

// The first level of every scene and the last, with the garage's fastest.
INSTANTIATE_TEST_SUITE_P(Representative, FinishRunOff, ::testing::ValuesIn(fastestOn({1, 11, 21, 31, 41, 50})),
                         nameOf);
// Top speed is not all: a heavy jeep on little grip stops later than a faster light one.
INSTANTIATE_TEST_SUITE_P(EveryJeep, FinishRunOff, ::testing::ValuesIn(everyJeepOn(1)), nameOf);
// Still on the gas past the line, the fastest and the heaviest meet the barrier and stay on the deck.
INSTANTIATE_TEST_SUITE_P(Barrier, FinishRunOff, ::testing::Values(FinishRun{1, 11, true}, FinishRun{1, 5, true}, FinishRun{50, 10, true}),
                         nameOf);
// All 50 levels: scripts/validate_levels.sh --finish.
INSTANTIATE_TEST_SUITE_P(EveryLevel, FinishRunOff, ::testing::ValuesIn(fastestOn(everyLevel())), nameOf);

}  // namespace
