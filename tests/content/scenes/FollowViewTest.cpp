// The chase view in the real gameplay scene, with the garage's first jeep:
// the jeep stays a small part of a 1280x720 screen, standing at the start and
// driven by the autopilot, and the road well ahead of it is in view above it.
// The jeep is measured as the renderer would draw it: its meshes' bounds
// projected through the camera's own view and projection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using gameplayscene::Level;
using engine::GameObject;

// Where a world point lands on the screen: x and y from -1 to 1 (y up), and
// whether it is in front of the camera.
struct OnScreen {
  glm::vec2 at;
  bool inFront;
};

OnScreen project(const glm::mat4& viewProj, glm::vec3 p) {
  const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
  return {glm::vec2(clip) / clip.w, clip.w > 0.0f};
}

// The jeep's drawn extent on the screen, as a share of the screen's height and width.
struct Extent {
  float height, width, top, bottom;
};

Extent jeepExtent(const engine::vehicle::FollowCamera& follow, float aspect) {
  const GameObject& jeep = *follow.target();
  const auto& lens = *follow.gameObject().getComponent<engine::render::Camera>();
  const glm::mat4 vp = engine::render::viewProjection(lens, follow.transform().worldMatrix(), aspect);
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto* r : jeep.getComponentsInChildren<engine::render::MeshRenderer>()) {
    if (!r->mesh) continue;
    const glm::mat4& world = r->transform().worldMatrix();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? r->mesh->boundsMax.x : r->mesh->boundsMin.x,
                             (i & 2) ? r->mesh->boundsMax.y : r->mesh->boundsMin.y,
                             (i & 4) ? r->mesh->boundsMax.z : r->mesh->boundsMin.z);
      const OnScreen s = project(vp, glm::vec3(world * glm::vec4(corner, 1.0f)));
      EXPECT_TRUE(s.inFront);
      lo = glm::min(lo, s.at);
      hi = glm::max(hi, s.at);
    }
  }
  return {(hi.y - lo.y) / 2.0f, (hi.x - lo.x) / 2.0f, hi.y, lo.y};
}

}  // namespace

TEST(FollowView, TheJeepTakesUnderAFifthOfTheScreenAndTheRoadAheadShowsAboveIt) {
  for (int level : {1, 45}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Level l(level);
    engine::vehicle::FollowCamera& follow = l.camera();
    ASSERT_NE(follow.target(), nullptr);
    constexpr float kAspect = 1280.0f / 720.0f;

    l.game.seconds(1.0);  // settled on the start, the lens at its narrowest
    const Extent still = jeepExtent(follow, kAspect);
    EXPECT_LT(still.height, 0.2f);
    EXPECT_GT(still.height, 0.06f) << "the jeep is still the thing to look at";
    EXPECT_LT(still.width, 0.3f);
    EXPECT_GT(still.bottom, -1.0f) << "the whole jeep is on the screen";
    // The road 60 m ahead at the jeep's height is on the screen, above the jeep.
    const GameObject& jeep = *follow.target();
    const auto& lens = *follow.gameObject().getComponent<engine::render::Camera>();
    const glm::mat4 vp = engine::render::viewProjection(lens, follow.transform().worldMatrix(), kAspect);
    const OnScreen ahead = project(vp, jeep.transform().position() + jeep.transform().forward() * 60.0f);
    ASSERT_TRUE(ahead.inFront);
    EXPECT_GT(ahead.at.y, still.top) << "the road ahead hides behind the jeep";
    EXPECT_LT(ahead.at.y, 1.0f) << "the road ahead is above the top of the screen";

    // Driving: never larger, whatever the speed, the turns and the jumps.
    l.autopilot();
    float largest = 0.0f, fastest = 0.0f;
    for (int f = 0; f < 12 * 60; ++f) {
      l.game.frames(1);
      if (f % 6) continue;
      largest = std::max(largest, jeepExtent(follow, kAspect).height);
      fastest = std::max(fastest, lens.fieldOfView);
    }
    EXPECT_LT(largest, 0.2f);
    EXPECT_GT(fastest, follow.restFieldOfView + 3.0f) << "the autopilot was meant to drive fast";
  }
}
