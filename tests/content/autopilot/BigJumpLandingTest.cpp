// A big jump driven by the autopilot through the real gameplay scene, from
// its run-up on: seconds in the air, down on the landing hill (neither short
// of it in the gap nor past it), and once down, down for good: no second hop
// off the hill or its foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/autopilot/Driver.h"
#include "content/autopilot/TrackPath.h"
#include "content/jeeps/JeepCatalogue.h"
#include "content/track/BigJump.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using content::track::Sample;

struct JumpRun {
  int level;
  int jeep;
};

void PrintTo(const JumpRun& r, std::ostream* os) { *os << "level " << r.level << ", jeep " << r.jeep; }

std::string nameOf(const ::testing::TestParamInfo<JumpRun>& info) {
  return "Level" + std::to_string(info.param.level) + "Jeep" + std::to_string(info.param.jeep);
}

// Where the run starts, metres before the kicker's foot: before the straight
// that leads onto it, at the pace the autopilot plans there.
constexpr float kRunUp = 120.0f;
// Once down, a crest may lift the wheels for a moment, never for longer.
constexpr float kLongestHop = 0.3f;

class BigJumpLanding : public ::testing::TestWithParam<JumpRun> {};

TEST_P(BigJumpLanding, ComesDownOnTheHillAndStaysDown) {
  const JumpRun run = GetParam();
  gameplayscene::Level g(run.level, {}, run.jeep);
  engine::GameObject& jeep = g.jeep();
  auto* car = jeep.getComponent<engine::vehicle::VehicleController>();
  auto* body = jeep.getComponent<engine::physics::Rigidbody>();
  engine::GameObject* root = g.game.find("Levels/Track" + std::to_string(run.level));
  ASSERT_TRUE(car && body && root);
  const auto* path = root->getComponent<content::autopilot::TrackPath>();
  ASSERT_NE(path, nullptr);
  const content::track::Piece* jump = nullptr;
  for (const content::track::Piece& p : path->pieces)
    if (content::track::isBigJump({p.kind, p.params})) {
      jump = &p;
      break;
    }
  ASSERT_NE(jump, nullptr) << "level " << run.level << " has no big jump";
  const glm::mat4 toWorld = root->transform().worldMatrix();
  auto sample = [&](int i) -> const Sample& { return path->samples[static_cast<std::size_t>(i)]; };
  auto world = [&](const Sample& s) { return glm::vec3(toWorld * glm::vec4(s.position, 1.0f)); };
  int start = jump->firstSample;
  while (start > 0 && sample(jump->firstSample).distance - sample(start).distance < kRunUp) --start;
  int lip = jump->firstSample;
  while (lip < jump->lastSample && sample(lip + 1).deck) ++lip;
  int pad = lip + 1;
  while (pad < jump->lastSample && !sample(pad).deck) ++pad;

  // On the way to the jump at the pace the plan allows there, the autopilot driving.
  content::autopilot::Driver plan;
  plan.plan(path->samples, path->pieces, &path->lane);
  // Set down as the deck lies there: a run-up may begin on a steep banked
  // wall, where a level jeep would be dropped with one side in the deck.
  const Sample& from = sample(start);
  const glm::quat heading = engine::quatFromEuler({from.pitch, from.yaw, from.bank});
  const float speed = std::min(plan.allowedSpeed(start), car->tuning.topSpeedKmh / 3.6f);
  body->teleport(world(from) + heading * glm::vec3(0.0f, 0.3f, 0.0f), heading);
  body->setLinearVelocity(heading * glm::vec3(0.0f, 0.0f, speed));
  body->setAngularVelocity(glm::vec3(0.0f));
  g.autopilot();

  // The flight off the lip: where it ends along the track, and how long it was.
  const glm::vec3 lipAt = world(sample(lip));
  const glm::vec3 toPad = world(sample(pad)) - lipAt;
  const glm::vec3 along = glm::normalize(glm::vec3(toPad.x, 0.0f, toPad.z));
  const float padFrom = glm::length(glm::vec2(toPad.x, toPad.z));
  const float hillTo = padFrom + jump->params.landingSteep;
  const float dt = 1.0f / 60.0f;
  float air = 0.0f, flight = 0.0f, touchdown = -1.0f, since = 0.0f, longestHop = 0.0f;
  for (int frame = 0; frame < 30 * 60 && since < 3.0f; ++frame) {
    g.game.frames(1);
    const bool off = car->wheelsOnGround() == 0;
    if (off) {
      air += dt;
    } else {
      if (flight == 0.0f && air > 1.0f) {
        flight = air;
        const glm::vec3 p = jeep.transform().position() - lipAt;
        touchdown = glm::dot(glm::vec3(p.x, 0.0f, p.z), along);
      } else if (flight > 0.0f) {
        longestHop = std::max(longestHop, air);
      }
      air = 0.0f;
    }
    if (flight > 0.0f) since += dt;
  }
  longestHop = std::max(longestHop, air);
  ASSERT_GT(flight, 0.0f) << "no flight off the lip";
  EXPECT_GE(flight, 2.0f);
  EXPECT_LE(flight, 4.0f);
  // Down on the knoll or the hill below it, never in the gap, nor past the bend's first metres.
  EXPECT_GT(touchdown, padFrom - 1.0f) << "short of the hill";
  EXPECT_LT(touchdown, hillTo + 25.0f) << "past the hill";
  EXPECT_LE(longestHop, kLongestHop) << "a second hop after the landing " << flight << " s flight";
}

std::vector<JumpRun> everyJeepOn(int level) {
  std::vector<JumpRun> runs;
  for (int j = 0; j < content::jeeps::kJeepCount; ++j) runs.push_back({level, j});
  return runs;
}

// The first level with a big jump (the slowest launches) and the last (the longest flights).
INSTANTIATE_TEST_SUITE_P(FirstBlock, BigJumpLanding, ::testing::ValuesIn(everyJeepOn(5)), nameOf);
INSTANTIATE_TEST_SUITE_P(LastBlock, BigJumpLanding, ::testing::ValuesIn(everyJeepOn(50)), nameOf);
// One from each scene between, with the garage's first jeep.
INSTANTIATE_TEST_SUITE_P(EveryScene, BigJumpLanding,
                         ::testing::Values(JumpRun{12, 0}, JumpRun{25, 0}, JumpRun{33, 0}, JumpRun{47, 0}), nameOf);

}  // namespace
