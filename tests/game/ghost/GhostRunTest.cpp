// Where the best run was at a time into it, and how a run compares with it.
#include <gtest/gtest.h>

#include <string>

#include "game/ghost/GhostRun.h"
#include "game/ghost/SplitTimes.h"

namespace {

using game::ghost::GhostRun;

// These tests check the replay pose of a best run, the gaps at save points and the finish text on
// small hand-made data. threeSamples() builds the run the pose test reads: its three samples share
// 100 ms evenly, so they stand at 0, 50 and 100 ms. A gap is the run's time minus the best time in
// milliseconds, so a negative one means the run is ahead, and there is no gap where the best run
// has no time to compare with.
GhostRun threeSamples() {
  GhostRun run;
  run.timeMs = 100;
  run.samples = {{glm::vec3(0, 0, 0), glm::angleAxis(0.0f, glm::vec3(0, 1, 0))},
                 {glm::vec3(0, 0, 2), glm::angleAxis(1.0f, glm::vec3(0, 1, 0))},
                 {glm::vec3(4, 0, 2), glm::angleAxis(-3.0f, glm::vec3(0, 1, 0))}};
  return run;
}

TEST(GhostPose, LiesBetweenTheSamplesAroundTheTime) {
  const GhostRun run = threeSamples();
  struct Case {
    float seconds;
    glm::vec3 at;
    float yaw;
  } cases[] = {
      {-1.0f, {0, 0, 0}, 0.0f},     // before the start: the start
      {0.0f, {0, 0, 0}, 0.0f},
      {0.025f, {0, 0, 1}, 0.5f},    // halfway between the first two
      {0.05f, {0, 0, 2}, 1.0f},
      {0.0625f, {1, 0, 2}, 1.0f + 0.25f * (2.0f * 3.14159265f - 4.0f)},  // the shorter way round, through pi
      {0.1f, {4, 0, 2}, -3.0f},     // the finish
  };
  for (const Case& c : cases) {
    const auto pose = game::ghost::poseAt(run, c.seconds);
    ASSERT_TRUE(pose) << c.seconds;
    EXPECT_LT(glm::distance(pose->position, c.at), 1e-4f) << c.seconds;
    // A quaternion and its negative are the same rotation, so the sign of the dot is dropped. At
    // 0.0625 s, a quarter of the way from 50 to 100 ms, the yaw has turned by a quarter of 2.283,
    // not of -4, which gives about 1.571.
    const float d = std::fabs(glm::dot(pose->rotation, glm::angleAxis(c.yaw, glm::vec3(0, 1, 0))));
    EXPECT_GT(d, 0.9999f) << c.seconds;
  }
  EXPECT_FALSE(game::ghost::poseAt(run, 0.101f)) << "past the finish the ghost has gone";
  EXPECT_FALSE(game::ghost::poseAt(GhostRun{}, 0.0f));
}

TEST(SplitTimes, TheGapIsSignedSecondsToAHundredth) {
  struct Case {
    // Halves round away from zero, as -1235 and 61005 show. The sign comes from the gap before
    // rounding, so -4 keeps its minus.
    int32_t gapMs;
    const char* text;
  } cases[] = {{-1240, "-1.24"}, {560, "+0.56"}, {0, "+0.00"}, {-4, "-0.00"}, {-1235, "-1.24"},
               {61005, "+61.01"}, {-9, "-0.01"}};
  for (const Case& c : cases) EXPECT_EQ(game::ghost::gapText(c.gapMs), c.text) << c.gapMs;
}

TEST(SplitTimes, ASavePointComparesWithTheBestRunsTimeThere) {
  const std::vector<int32_t> best = {5000, game::ghost::kNotReached, 20000};
  EXPECT_EQ(game::ghost::splitGapMs(best, 0, 3760), -1240);
  EXPECT_EQ(game::ghost::splitGapMs(best, 2, 20560), 560);
  EXPECT_FALSE(game::ghost::splitGapMs(best, 1, 9000)) << "the best run did not reach it";
  EXPECT_FALSE(game::ghost::splitGapMs(best, 3, 9000)) << "the best run never got that far";
}

TEST(SplitTimes, TheFinishSaysWhetherTheRunIsANewBestAndByHowMuch) {
  using game::ghost::FinishComparison;
  struct Case {
    // Empty when there is no earlier best. An equal time does not count as a new best.
    std::optional<int32_t> before;
    int32_t run;
    bool newBest;
    const char* text;
  } cases[] = {{std::nullopt, 45000, true, "NEW BEST TIME!"},
               {47310, 45000, true, "NEW BEST  -2.31 s"},
               {45000, 46200, false, "BEST +1.20 s"},
               {45000, 45000, false, "BEST +0.00 s"}};
  for (const Case& c : cases) {
    const FinishComparison f{c.before, c.run};
    EXPECT_EQ(f.newBest(), c.newBest) << c.text;
    EXPECT_EQ(f.text(), c.text);
  }
}

}  // namespace
