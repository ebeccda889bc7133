// The scenery around a level's track: a table over the five themes, checked
// against the level's real centreline. Nothing stands within the clearance of
// the road, what stands near it keeps under the deck, every stretch of road
// has something on its horizon, the triangles stay in budget, a level always
// gets the same scenery; and in the real gameplay scene it has no collider and
// leaves the failure zones as the track made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/Scenery.h"
#include "content/track/Generator.h"
#include "content/track/LevelTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/triggerfail.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/kit/TestGame.h"

namespace {

using content::scenes::buildScenery;
using content::scenes::SceneryMeshes;
using content::track::Sample;
using engine::render::Mesh;

struct Case {
  int level;
  const char* look;
};
// A level of each scene, the longest track (level 45) among them.
void PrintTo(const Case& c, std::ostream* os) { *os << c.look << " level " << c.level; }
const Case kCases[] = {{5, "Coast"}, {15, "Canyon"}, {25, "Alpine"}, {35, "Jungle"}, {45, "Harbour"}};

struct Built {
  std::vector<Sample> path;
  SceneryMeshes meshes;
  int theme = 0;
};

const Built& built(int level) {
  static std::vector<std::unique_ptr<Built>> cache(51);
  auto& slot = cache[static_cast<std::size_t>(level)];
  if (!slot) {
    slot = std::make_unique<Built>();
    slot->path = content::track::generateTrack(level).centreline;
    slot->theme = content::track::levelSpec(level).theme;
    slot->meshes = buildScenery(slot->path, slot->theme, level);
  }
  return *slot;
}

glm::vec2 ground(glm::vec3 p) { return {p.x, p.z}; }

float toSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Every distinct corner of both meshes.
std::vector<glm::vec3> corners(const SceneryMeshes& m) {
  auto less = [](const glm::vec3& a, const glm::vec3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
  std::set<glm::vec3, decltype(less)> seen(less);
  for (const Mesh* mesh : {m.body.get(), m.lights.get()})
    for (const glm::vec3& p : mesh->positions) seen.insert(p);
  return {seen.begin(), seen.end()};
}

class Scenery : public ::testing::TestWithParam<Case> {};

TEST_P(Scenery, KeepsClearOfTheRoadAndUnderTheDeckNearIt) {
  const Built& b = built(GetParam().level);
  ASSERT_GT(b.path.size(), 1u);
  // The road in blocks of samples, each with how far it strays from its first
  // point: a block whose first point is farther than that plus the low band
  // cannot matter to a corner.
  constexpr std::size_t kBlock = 16;
  std::vector<glm::vec2> road;
  for (const Sample& s : b.path) road.push_back(ground(s.position));
  std::vector<float> reach;
  for (std::size_t i = 0; i < road.size(); i += kBlock) {
    float r = 0.0f;
    for (std::size_t j = i; j <= std::min(i + kBlock, road.size() - 1); ++j) r = std::max(r, glm::length(road[j] - road[i]));
    reach.push_back(r);
  }
  int nearRoad = 0;
  for (const glm::vec3& v : corners(b.meshes)) {
    const glm::vec2 p = ground(v);
    float nearest = std::numeric_limits<float>::max();
    float lowestDeck = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < road.size(); i += kBlock) {
      const float bound = glm::length(p - road[i]) - reach[i / kBlock];
      if (bound > content::scenes::kSceneryLowBand) {
        nearest = std::min(nearest, bound);
        continue;
      }
      for (std::size_t j = i; j <= std::min(i + kBlock, road.size() - 1); ++j) {
        if (j + 1 < road.size()) nearest = std::min(nearest, toSegment(p, road[j], road[j + 1]));
        if (glm::length(p - road[j]) < content::scenes::kSceneryLowBand)
          lowestDeck = std::min(lowestDeck, b.path[j].position.y);
      }
    }
    ASSERT_GE(nearest, content::scenes::kSceneryClearance - 0.01f)
        << "a corner at " << v.x << " " << v.y << " " << v.z << " stands on the road's clearance";
    if (nearest < content::scenes::kSceneryLowBand) {
      ++nearRoad;
      ASSERT_LE(v.y, lowestDeck - content::scenes::kSceneryBelowDeck + 0.01f)
          << "a corner at " << v.x << " " << v.y << " " << v.z << ", " << nearest
          << " m from the road, rises over the deck (" << lowestDeck << ")";
    }
  }
  EXPECT_GT(nearRoad, 0) << "nothing stands close beside the road";
}

// From every 150 m of road something at least 10 m tall stands within 700 m:
// the haze leaves no stretch with an empty horizon.
TEST_P(Scenery, LeavesNoStretchOfRoadWithAnEmptyHorizon) {
  const Built& b = built(GetParam().level);
  std::vector<glm::vec2> tall;
  for (const glm::vec3& v : corners(b.meshes))
    if (v.y > 10.0f) tall.push_back(ground(v));
  float next = 0.0f;
  for (const Sample& s : b.path) {
    if (s.distance < next) continue;
    next = s.distance + 150.0f;
    const bool seen = std::any_of(tall.begin(), tall.end(),
                                  [&](glm::vec2 p) { return glm::length(p - ground(s.position)) < 700.0f; });
    EXPECT_TRUE(seen) << "nothing on the horizon " << s.distance << " m along the road";
  }
}

TEST_P(Scenery, StaysWithinItsTriangleBudget) {
  const Built& b = built(GetParam().level);
  const std::size_t triangles = b.meshes.body->triangleCount() + b.meshes.lights->triangleCount();
  EXPECT_LE(triangles, content::scenes::kSceneryTriangleBudget);
  EXPECT_GT(b.meshes.body->triangleCount(), 500u) << "hardly any scenery";
  std::printf("level %d: %zu triangles over %zu m of road\n", GetParam().level, triangles,
              static_cast<std::size_t>(b.path.back().distance));
}

TEST_P(Scenery, IsTheSameEveryTimeForALevelAndDiffersBetweenLevels) {
  const int level = GetParam().level;
  const Built& b = built(level);
  const SceneryMeshes again = buildScenery(b.path, b.theme, level);
  EXPECT_EQ(again.body->positions, b.meshes.body->positions);
  EXPECT_EQ(again.body->colors, b.meshes.body->colors);
  EXPECT_EQ(again.lights->positions, b.meshes.lights->positions);
  // Another level's seed over the same road lays it out anew.
  const SceneryMeshes other = buildScenery(b.path, b.theme, level + 1);
  EXPECT_NE(other.body->positions, b.meshes.body->positions);
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, Scenery, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.look) + std::to_string(info.param.level); });

// A harbour level opens on its city: lit windows rise over the eye of a
// camera at the start, ahead (inside a landscape view) within what the night
// haze lets through.
class HarbourStart : public ::testing::TestWithParam<int> {};

TEST_P(HarbourStart, OpensOnTheSkylineAhead) {
  const Built& b = built(GetParam());
  ASSERT_FALSE(b.path.empty());
  const Sample& start = b.path.front();
  const glm::vec2 from = ground(start.position);
  const glm::vec2 heading(std::sin(glm::radians(start.yaw)), std::cos(glm::radians(start.yaw)));
  int seen = 0;
  for (const glm::vec3& v : b.meshes.lights->positions) {
    const glm::vec2 to = ground(v) - from;
    const float distance = glm::length(to);
    if (v.y < start.position.y + 6.0f || distance < 100.0f || distance > 800.0f) continue;
    if (glm::dot(to / distance, heading) > std::cos(glm::radians(40.0f))) ++seen;
  }
  std::printf("level %d: %d window corners over the eye ahead\n", GetParam(), seen);
  EXPECT_GE(seen, 200) << "the start looks out on an empty night";
}

INSTANTIATE_TEST_SUITE_P(Levels, HarbourStart, ::testing::Range(41, 51));

class SceneryInTheScene : public ::testing::TestWithParam<int> {};

TEST_P(SceneryInTheScene, IsDrawnOnlyAndLeavesTheFailureZonesAlone) {
  const int level = GetParam();
  gameplayscene::Level s(level);
  engine::GameObject* track = s.game.find("Levels/Track" + std::to_string(level));
  ASSERT_NE(track, nullptr);
  ASSERT_TRUE(track->activeInHierarchy());
  engine::GameObject* scenery = track->find("Scenery");
  ASSERT_NE(scenery, nullptr) << "the level's track has no scenery";
  EXPECT_FALSE(scenery->getComponentsInChildren<engine::render::MeshRenderer>().empty());
  EXPECT_TRUE(scenery->getComponentsInChildren<engine::physics::Collider>(true).empty())
      << "scenery must never be collided with";
  // The failure zones are the track's, one trigger per box of the layout.
  const auto layout = content::track::generateTrack(level);
  engine::GameObject* zones = track->find("FailureZones");
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->getComponentsInChildren<game::triggerfail>(true).size(), layout.failureZones.size());
  EXPECT_EQ(track->getComponentsInChildren<engine::physics::Collider>(true).size() -
                zones->getComponentsInChildren<engine::physics::Collider>(true).size() -
                track->find("Deck")->getComponentsInChildren<engine::physics::Collider>(true).size(),
            track->find("Markers")->getComponentsInChildren<engine::physics::Collider>(true).size() +
                track->find("Pickups")->getComponentsInChildren<engine::physics::Collider>(true).size())
      << "a collider outside the track's own parts";
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneryInTheScene, ::testing::Values(1, 41));

}  // namespace
