// A big jump driven through the real gameplay scene: seconds in the air, down
// on the landing hill (neither short of it in the gap nor past it), and once
// down, down for good: no second hop off the hill or its foot, and no
// landing so hard that the chassis meets the deck. Driven by the autopilot
// from its run-up on, and sent off the lip at a range of launch speeds, as
// players reach it: slower or faster than the autopilot's pace.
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
#include "tests/content/autopilot/ChassisContacts.h"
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

// Where the autopilot's run starts, metres before the kicker's foot: before
// the straight that leads onto it, at the pace the autopilot plans there.
constexpr float kRunUp = 120.0f;
// A launch at a set speed starts this far up the kicker, metres before the lip.
constexpr float kKickerRun = 8.0f;
// Once down, a crest may lift the wheels for a moment, never for longer.
constexpr float kLongestHop = 0.3f;

struct Landing {
  float launch = 0.0f;      // m/s off the lip
  float laidFor = 0.0f;     // m/s the hill is laid for
  float flight = 0.0f;      // s in the air
  float touchdown = -1.0f;  // horizontal metres past the lip
  float padFrom = 0.0f, hillTo = 0.0f;
  float longestHop = 0.0f;  // s, the longest time off the deck after touching down
  int knocks = 0;           // steps the chassis touched the deck in the 2 s after touching down
};

// Drives the level's first big jump with the jeep. share 0: the autopilot
// drives from the run-up on; otherwise the jeep rolls up the kicker
// unpowered, to leave the lip at share times the speed the hill is laid for,
// and the autopilot takes over once it is past the lip.
void flyBigJump(int level, int jeepIndex, float share, Landing& out) {
  gameplayscene::Level g(level, {}, jeepIndex);
  engine::GameObject& jeep = g.jeep();
  auto* car = jeep.getComponent<engine::vehicle::VehicleController>();
  auto* body = jeep.getComponent<engine::physics::Rigidbody>();
  engine::GameObject* root = g.game.find("Levels/Track" + std::to_string(level));
  ASSERT_TRUE(car && body && root);
  const auto* path = root->getComponent<content::autopilot::TrackPath>();
  ASSERT_NE(path, nullptr);
  const content::track::Piece* jump = nullptr;
  for (const content::track::Piece& p : path->pieces)
    if (content::track::isBigJump({p.kind, p.params})) {
      jump = &p;
      break;
    }
  ASSERT_NE(jump, nullptr) << "level " << level << " has no big jump";
  const glm::mat4 toWorld = root->transform().worldMatrix();
  auto sample = [&](int i) -> const Sample& { return path->samples[static_cast<std::size_t>(i)]; };
  auto world = [&](const Sample& s) { return glm::vec3(toWorld * glm::vec4(s.position, 1.0f)); };
  int lip = jump->firstSample;
  while (lip < jump->lastSample && sample(lip + 1).deck) ++lip;
  int pad = lip + 1;
  while (pad < jump->lastSample && !sample(pad).deck) ++pad;

  content::autopilot::Driver plan;
  plan.plan(path->samples, path->pieces, &path->lane);
  const float nominal = jump->params.launchSpeed * static_cast<float>(content::track::kBigJumpNominal);
  out.laidFor = nominal;
  // From the run-up before the kicker's foot, or from a little way up the kicker.
  const int anchor = share > 0.0f ? lip : jump->firstSample;
  const float back = share > 0.0f ? kKickerRun : kRunUp;
  int start = anchor;
  while (start > 0 && sample(anchor).distance - sample(start).distance < back) --start;
  // Set down as the deck lies there: a run-up may begin on a steep banked
  // wall, where a level jeep would be dropped with one side in the deck.
  const Sample& from = sample(start);
  const glm::quat heading = engine::quatFromEuler({from.pitch, from.yaw, from.bank});
  float speed = std::min(plan.allowedSpeed(start), car->tuning.topSpeedKmh / 3.6f);
  if (share > 0.0f) {
    // Up the rest of the kicker it trades speed for height.
    const float v = share * nominal, climb = world(sample(lip)).y - world(from).y;
    speed = std::sqrt(v * v + 2.0f * 9.81f * climb);
  }
  body->teleport(world(from) + heading * glm::vec3(0.0f, 0.3f, 0.0f), heading);
  body->setLinearVelocity(heading * glm::vec3(0.0f, 0.0f, speed));
  body->setAngularVelocity(glm::vec3(0.0f));
  bool driven = share <= 0.0f;
  if (driven) g.autopilot();

  // The flight off the lip: where it ends along the track, and how long it was.
  const glm::vec3 lipAt = world(sample(lip));
  const glm::vec3 toPad = world(sample(pad)) - lipAt;
  const glm::vec3 along = glm::normalize(glm::vec3(toPad.x, 0.0f, toPad.z));
  out.padFrom = glm::length(glm::vec2(toPad.x, toPad.z));
  out.hillTo = out.padFrom + jump->params.landingSteep;
  auto past = [&] {
    const glm::vec3 p = jeep.transform().position() - lipAt;
    return glm::dot(glm::vec3(p.x, 0.0f, p.z), along);
  };
  const float dt = 1.0f / 60.0f;
  float air = 0.0f, since = 0.0f;
  for (int frame = 0; frame < 30 * 60 && since < 3.0f; ++frame) {
    g.game.frames(1);
    // Rolling up the kicker costs a little more than the climb: the moment
    // the wheels leave the lip sets the launch exactly, and the autopilot
    // takes the flight from there.
    if (driven && out.launch == 0.0f && car->wheelsOnGround() == 0 && past() > -2.0f)
      out.launch = glm::length(body->linearVelocity());
    if (!driven && past() > -2.0f && car->wheelsOnGround() == 0) {
      body->setLinearVelocity(glm::normalize(body->linearVelocity()) * share * nominal);
      g.autopilot();
      driven = true;
    }
    const bool off = car->wheelsOnGround() == 0;
    if (off) {
      air += dt;
    } else {
      if (out.flight == 0.0f && air > 1.0f) {
        out.flight = air;
        out.touchdown = past();
      } else if (out.flight > 0.0f) {
        out.longestHop = std::max(out.longestHop, air);
      }
      air = 0.0f;
    }
    if (out.flight > 0.0f) {
      if (since < 2.0f && autopilottest::chassisContacts(jeep) > 0) ++out.knocks;
      since += dt;
    }
  }
  out.longestHop = std::max(out.longestHop, air);
}

void expectDownForGood(const Landing& l) {
  ASSERT_GT(l.flight, 0.0f) << "no flight off the lip";
  EXPECT_GE(l.flight, 2.0f);
  EXPECT_LE(l.flight, 4.0f);
  // Down on the knoll or the hill below it, never in the gap, nor past the bend's first metres.
  EXPECT_GT(l.touchdown, l.padFrom - 1.0f) << "short of the hill";
  EXPECT_LT(l.touchdown, l.hillTo + 25.0f) << "past the hill";
  EXPECT_LE(l.longestHop, kLongestHop) << "a second hop after a " << l.flight << " s flight, launched at "
                                       << l.launch << " m/s, down " << l.touchdown << " m past the lip";
  EXPECT_EQ(l.knocks, 0) << "the chassis on the deck after a " << l.flight << " s flight, launched at " << l.launch
                         << " m/s";
}

class BigJumpLanding : public ::testing::TestWithParam<JumpRun> {};

TEST_P(BigJumpLanding, ComesDownOnTheHillAndStaysDown) {
  Landing l;
  ASSERT_NO_FATAL_FAILURE(flyBigJump(GetParam().level, GetParam().jeep, 0.0f, l));
  expectDownForGood(l);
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

// Sent off the lip at a share of the speed the hill is laid for: a player
// comes in a little slow or a little fast, and the hill holds them all.
struct Launch {
  int level;
  int jeep;
  double share;  // of the speed the hill is laid for
};

void PrintTo(const Launch& r, std::ostream* os) {
  *os << "level " << r.level << ", jeep " << r.jeep << ", at " << r.share << " of the speed laid for";
}

class BigJumpLaunch : public ::testing::TestWithParam<Launch> {};

TEST_P(BigJumpLaunch, EveryLaunchInTheRangeStaysDown) {
  const Launch run = GetParam();
  Landing l;
  const float share = static_cast<float>(run.share);
  ASSERT_NO_FATAL_FAILURE(flyBigJump(run.level, run.jeep, share, l));
  ASSERT_NEAR(l.launch / l.laidFor, share, 0.01f) << "off the lip at " << l.launch << " m/s, not at the share asked";
  // Kept in the test report (--gtest_output=xml), to compare hills by.
  RecordProperty("flight_ms", static_cast<int>(std::lround(l.flight * 1000.0f)));
  RecordProperty("longest_hop_ms", static_cast<int>(std::lround(l.longestHop * 1000.0f)));
  expectDownForGood(l);
}

std::vector<Launch> launches() {
  // From the slowest launch the gap is laid for (a player only just making
  // it) to a little faster than the pace the hill is laid for.
  const double slowest = content::track::kBigJumpSlowest / content::track::kBigJumpNominal;
  std::vector<Launch> runs;
  // Jeep 6 sits lowest over its wheels: the first to strike the deck on a hard landing.
  for (int level : {5, 25, 47, 50})
    for (int jeep : {0, 6})
      for (double share : {slowest, 0.95, 0.99, 1.02, 1.05}) runs.push_back({level, jeep, share});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Range, BigJumpLaunch, ::testing::ValuesIn(launches()),
                         [](const ::testing::TestParamInfo<Launch>& info) {
                           return "Level" + std::to_string(info.param.level) + "Jeep" +
                                  std::to_string(info.param.jeep) + "At" +
                                  std::to_string(static_cast<int>(std::lround(info.param.share * 1000.0)));
                         });

}  // namespace
