// A split line in the real gameplay scene: the autopilot keeps to the safe
// line, so here it is sent down the plank instead (its path the track as
// driven along the plank). It reaches the rejoin and the finish, picks up the
// plank's diamonds, and the progress bar never goes back on either line.
#include <gtest/gtest.h>

#include <vector>

#include "content/autopilot/Autopilot.h"
#include "content/autopilot/TrackPath.h"
#include "content/scenes/TrackProgressView.h"
#include "content/track/Generator.h"
#include "content/track/SplitLine.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using namespace content::track;

// Shares of the way along the track at each point, from a fresh bar.
std::vector<float> sharesAlong(const TrackLayout& t, const std::vector<Sample>& walk, float lateral) {
  glm::vec3 start{0.0f}, finish{0.0f};
  for (const Marker& m : t.markers) {
    if (m.kind == MarkerKind::Start) start = m.position;
    if (m.kind == MarkerKind::Finish) finish = m.position;
  }
  content::scenes::TrackProgress bar(t.centreline, start, finish, t.branches);
  std::vector<float> out;
  for (const Sample& s : walk) {
    const float yaw = glm::radians(s.yaw);
    out.push_back(bar.fractionOf(s.position + glm::vec3(std::cos(yaw), 0.0f, -std::sin(yaw)) * lateral));
  }
  return out;
}

TEST(SplitProgress, NeverGoesBackOnEitherLineAndReadsTheSameAtTheRejoin) {
  const TrackLayout t = generateTrack(18);
  ASSERT_EQ(t.branches.size(), 1u);
  const Branch& b = t.branches[0];
  const DrivenLine plank = lineVia(t, b);
  for (float lateral : {0.0f, -1.2f, 1.2f}) {
    SCOPED_TRACE(lateral);
    for (const std::vector<Sample>* walk : {&t.centreline, &plank.samples}) {
      const std::vector<float> shares = sharesAlong(t, *walk, lateral);
      for (std::size_t i = 1; i < shares.size(); ++i) ASSERT_GE(shares[i], shares[i - 1] - 1e-4f) << "sample " << i;
      EXPECT_EQ(shares.back(), 1.0f);
    }
    // Halfway along the plank the bar stands halfway through the split's stretch.
    const std::vector<float> shares = sharesAlong(t, plank.samples, lateral);
    const std::vector<float> safe = sharesAlong(t, t.centreline, lateral);
    const std::size_t mid = static_cast<std::size_t>(b.fork) + b.line.size() / 2;
    const float from = safe[static_cast<std::size_t>(b.fork)], to = safe[static_cast<std::size_t>(b.rejoin)];
    EXPECT_NEAR(shares[mid], (from + to) / 2.0f, 0.1f * (to - from));
  }
}

// A track along +Z whose safe line swings 30 m out to the right between
// z = 50 and 150 beside a straight plank, then turns back in a hairpin and
// runs home 22 m to the left of the plank: nearer to it than the safe line is.
struct SwingAndReturn {
  std::vector<Sample> line;
  std::vector<Branch> branches;
  SwingAndReturn() {
    auto add = [&](glm::vec3 p) {
      Sample s;
      s.position = p;
      s.width = 9.0f;
      s.distance = line.empty() ? 0.0f : line.back().distance + glm::length(p - line.back().position);
      line.push_back(s);
    };
    for (int z = 0; z <= 200; ++z)
      add({z > 50 && z < 150 ? 30.0f * std::sin(3.14159265f * static_cast<float>(z - 50) / 100.0f) : 0.0f, 0.0f,
           static_cast<float>(z)});
    for (int k = 1; k < 20; ++k) {
      const float a = 3.14159265f * static_cast<float>(k) / 20.0f;
      add({-11.0f + 11.0f * std::cos(a), 0.0f, 200.0f + 11.0f * std::sin(a)});
    }
    for (int z = 200; z >= 0; --z) add({-22.0f, 0.0f, static_cast<float>(z)});
    Branch b;
    b.fork = 50;
    b.rejoin = 150;
    for (int z = 50; z <= 150; ++z) {
      Sample s;
      s.position = {0.0f, 0.0f, static_cast<float>(z)};
      s.width = 4.0f;
      s.distance = line[50].distance + (line[150].distance - line[50].distance) * static_cast<float>(z - 50) / 100.0f;
      b.line.push_back(s);
    }
    branches.push_back(b);
  }
};

TEST(SplitProgress, ReadsThePlanksOwnWayWhereAnotherStretchPassesNearerThanTheSafeLine) {
  const SwingAndReturn t;
  content::scenes::TrackProgress bar(t.line, {0.0f, 0.0f, 5.0f}, t.line.back().position, t.branches);
  const float total = t.line.back().distance - 5.0f;
  float last = 0.0f;
  for (int z = 0; z <= 200; ++z) {
    const float share = bar.fractionOf({0.0f, 0.0f, static_cast<float>(z)});
    ASSERT_GE(share, last) << "at z " << z;
    last = share;
  }
  // Over the plank's middle it reads the middle of the split's stretch, not the way home beside it.
  content::scenes::TrackProgress again(t.line, {0.0f, 0.0f, 5.0f}, t.line.back().position, t.branches);
  for (int z = 0; z <= 100; ++z) again.fractionOf({0.0f, 0.0f, static_cast<float>(z)});
  EXPECT_NEAR(again.fractionOf({0.0f, 0.0f, 100.0f}), ((t.line[50].distance + t.line[150].distance) / 2.0f - 5.0f) / total,
              0.01f);
}

TEST(SplitDrive, TheAutopilotSentDownThePlankReachesTheRejoinAndTheFinish) {
  constexpr int kLevel = 34;
  gameplayscene::Level level(kLevel);
  engine::Engine& e = level.game.engine();
  e.scenes().persistentScene().createObject("Autopilot").addComponent<content::autopilot::Autopilot>();
  level.game.frames(1);
  const TrackLayout t = generateTrack(kLevel);
  ASSERT_EQ(t.branches.size(), 1u);
  const Branch& b = t.branches[0];
  auto* path = level.at("Levels/Track" + std::to_string(kLevel)).getComponent<content::autopilot::TrackPath>();
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->branches, t.branches);
  const DrivenLine plank = lineVia(t, b);
  path->samples = plank.samples;
  path->pieces = plank.pieces;
  path->lane.assign(plank.samples.size(), 0.0f);
  auto* bar = level.at("Canvas/HUD/Progress").getComponent<content::scenes::TrackProgressView>();
  ASSERT_NE(bar, nullptr);

  // Where the plank lies farthest from the safe line, the jeep must pass over it.
  std::size_t middle = 0;
  for (std::size_t i = 0; i < b.line.size(); ++i)
    if (apartFromTrack(t, b, b.line[i]) > apartFromTrack(t, b, b.line[middle])) middle = i;
  const glm::vec3 farthest = b.line[middle].position;
  float closest = 1e30f, drop = 0.0f, last = bar->progress();
  bool rejoined = false;
  for (int frame = 0; frame < 60 * 400 && !game::ZuGameManager::lvlcomplete; ++frame) {
    level.game.frames(1);
    const glm::vec3 p = level.jeep().transform().position();
    closest = std::min(closest, glm::length(glm::vec2(p.x - farthest.x, p.z - farthest.z)));
    if (closest < 1.5f && glm::length(p - b.line.back().position) < 5.0f) rejoined = true;
    drop = std::max(drop, last - bar->progress());
    last = bar->progress();
  }
  EXPECT_LT(closest, 1.5f) << "it drove the plank";
  EXPECT_TRUE(rejoined) << "and met the track again";
  ASSERT_TRUE(game::ZuGameManager::lvlcomplete) << level.game.logText();
  EXPECT_FALSE(level.game.logged("autopilot: left the track")) << level.game.logText();
  EXPECT_LT(drop, 0.001f);
  EXPECT_GT(last, 0.99f);
  ASSERT_NE(game::OnCarObjects::instance.get(), nullptr);
  int diamonds = 0;
  for (const Marker& m : t.markers) diamonds += m.kind == MarkerKind::Diamond;
  EXPECT_GE(game::OnCarObjects::instance->_leveldaimond, kSplitDiamonds);
  EXPECT_LE(game::OnCarObjects::instance->_leveldaimond, diamonds);
}

}  // namespace
