// The progress bar: the jeep's share of the way from the start marker to the
// finish line, read off its foot on the track's centreline, and the save
// points marked at their own shares; in the real gameplay scene with the
// autopilot driving level 1 to its finish.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/TrackProgressView.h"
#include "content/track/Generator.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ZuGameManager.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using content::scenes::TrackProgress;
using content::track::Sample;

// A centreline of samples a metre apart along +Z, then a hairpin to the right
// that comes back 8 m beside the way out.
std::vector<Sample> hairpin() {
  std::vector<Sample> s;
  float d = 0.0f;
  auto add = [&](glm::vec3 p) {
    if (!s.empty()) d += glm::length(p - s.back().position);
    Sample x;
    x.position = p;
    x.distance = d;
    s.push_back(x);
  };
  for (int z = 0; z <= 100; ++z) add({0, 0, static_cast<float>(z)});
  for (int k = 1; k < 12; ++k) {
    const float a = 3.14159265f * static_cast<float>(k) / 12.0f;
    add({4.0f - 4.0f * std::cos(a), 0, 100.0f + 4.0f * std::sin(a)});
  }
  for (int z = 100; z >= 0; --z) add({8, 0, static_cast<float>(z)});
  return s;
}

}  // namespace

TEST(TrackProgress, IsTheShareOfTheWayFromTheStartToTheFinishAlongTheTrack) {
  const std::vector<Sample> line = hairpin();
  const float back = line.back().distance;  // the far end of the way back
  struct Case {
    const char* where;
    glm::vec3 at;
    float share;
  };
  // Start 10 m out, finish at the end of the way back.
  const float total = back - 10.0f;
  for (const Case& c : std::vector<Case>{{"behind the start", {0, 0, 4}, 0.0f},
                                          {"at the start", {0, 0, 10}, 0.0f},
                                          {"half a metre off the line", {0.5f, 0, 60}, 50.0f / total},
                                          {"in the air over the line", {0, 6, 90}, 80.0f / total}}) {
    SCOPED_TRACE(c.where);
    TrackProgress p(line, {0, 0, 10}, line.back().position);
    ASSERT_TRUE(p.valid());
    EXPECT_NEAR(p.fractionOf(c.at), c.share, 0.005f);
  }
  // Out along the first leg and back along the second, 8 m beside it: the
  // way back counts on from the hairpin, not as the way out again.
  TrackProgress p(line, {0, 0, 10}, line.back().position);
  float last = 0.0f;
  for (int z = 10; z <= 100; ++z) {
    const float f = p.fractionOf({1.0f, 0, static_cast<float>(z)});
    EXPECT_GE(f, last) << "at z " << z;
    last = f;
  }
  EXPECT_LT(last, 0.5f);
  EXPECT_NEAR(p.fractionOf({8, 0, 50}), (back - 50.0f - 10.0f) / total, 0.005f);
  EXPECT_EQ(p.fractionOf({8, 0, -3}), 1.0f) << "past the finish";
}

TEST(TrackProgress, TheBarFillsFromTheStartToTheFinishAsTheAutopilotDrivesWithTheSavePointsMarked) {
  constexpr int kLevel = 1;
  gameplayscene::Level level(kLevel);
  engine::Engine& e = level.game.engine();
  engine::GameObject& tools = e.scenes().persistentScene().createObject("Autopilot");
  tools.addComponent<content::autopilot::Autopilot>();
  level.game.frames(1);
  auto* view = level.at("Canvas/HUD/Progress").getComponent<content::scenes::TrackProgressView>();
  ASSERT_NE(view, nullptr);
  EXPECT_LT(view->progress(), 0.01f) << "at the start";

  // Where the save points are, from the track's own markers.
  const content::track::TrackLayout layout = content::track::generateTrack(kLevel);
  float start = 0, finish = 0;
  std::vector<float> savePoints;
  for (const auto& m : layout.markers) {
    const float d = layout.centreline[static_cast<std::size_t>(m.sample)].distance;
    if (m.kind == content::track::MarkerKind::Start) start = d;
    if (m.kind == content::track::MarkerKind::Finish) finish = d;
  }
  for (const auto& m : layout.markers)
    if (m.kind == content::track::MarkerKind::SavePoint)
      savePoints.push_back((layout.centreline[static_cast<std::size_t>(m.sample)].distance - start) / (finish - start));
  ASSERT_FALSE(savePoints.empty());
  ASSERT_EQ(view->savePoints().size(), savePoints.size());
  std::size_t shownMarks = 0;
  for (std::size_t i = 0; i < view->marks.size(); ++i) {
    engine::GameObject* mark = view->marks[i].get();
    ASSERT_NE(mark, nullptr);
    if (!mark->activeSelf()) continue;
    ++shownMarks;
    EXPECT_NEAR(mark->getComponent<engine::ui::RectTransform>()->anchorMin.x, savePoints[i], 0.01f) << "save point " << i;
  }
  EXPECT_EQ(shownMarks, savePoints.size());

  // The drive: the share never goes back (a few centimetres of a landing aside).
  float last = view->progress(), drop = 0.0f;
  int frames = 0;
  for (; frames < 60 * 120 && !game::ZuGameManager::lvlcomplete; ++frames) {
    level.game.frames(1);
    drop = std::max(drop, last - view->progress());
    last = view->progress();
  }
  ASSERT_TRUE(game::ZuGameManager::lvlcomplete) << "the autopilot did not finish";
  std::printf("finished after %d frames, the share fell back by %g at most\n", frames, drop);
  EXPECT_LT(drop, 0.001f);
  EXPECT_GT(last, 0.99f);
  // Every save point was driven over: each mark shows it was touched.
  for (std::size_t i = 0; i < savePoints.size(); ++i)
    EXPECT_EQ(view->marks[i]->getComponent<engine::ui::Image>()->color, view->touchedColor) << "save point " << i;
}
