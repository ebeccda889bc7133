// Nothing of the track's markers clips through the chase view: driving a
// level with the autopilot, whenever the camera comes up to a gate's banner,
// a save point's flag or the finish arch, that marker has faded out of the
// way (and is left out of the drawing once gone); markers away from the
// camera's sight line stay fully drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/SightlineFade.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::render::MeshRenderer;
using engine::vehicle::SightlineFade;

bool near(const MeshRenderer& r, glm::vec3 p, float by) {
  const glm::mat4& world = r.transform().worldMatrix();
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1) ? r.mesh->boundsMax.x : r.mesh->boundsMin.x, (i & 2) ? r.mesh->boundsMax.y : r.mesh->boundsMin.y,
                      (i & 4) ? r.mesh->boundsMax.z : r.mesh->boundsMin.z);
    const glm::vec3 w(world * glm::vec4(c, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return glm::all(glm::greaterThanEqual(p, lo - by)) && glm::all(glm::lessThanEqual(p, hi + by));
}

}  // namespace

TEST(MarkerFade, TheCameraNeverMeetsAMarkerThatHasNotFadedOutOfItsWay) {
  struct Case {
    int level;
    bool toTheFinish;  // the autopilot finishes it in the time, the camera coming up to the arch
  };
  for (const Case& c : {Case{1, true}, Case{45, false}}) {
    const int level = c.level;
    SCOPED_TRACE("level " + std::to_string(level));
    gameplayscene::Level l(level);
    std::vector<engine::Ref<SightlineFade>> markers;  // a gate passed is removed
    for (std::size_t i = 0; i < l.game.engine().scenes().activeScene()->rootCount(); ++i)
      for (SightlineFade* f : l.game.engine().scenes().activeScene()->root(i)->getComponentsInChildren<SightlineFade>())
        markers.emplace_back(f);
    ASSERT_GT(markers.size(), 2u) << "the track's gates, save points and finish fade";
    l.autopilot();
    const engine::Transform& cam = l.camera().transform();
    int closePasses = 0, fullyDrawn = 0, inTheWay = 0, skipped = 0;
    for (int f = 0; f < 62 * 60; ++f) {
      l.game.frames(1);
      for (const auto& ref : markers) {
        const SightlineFade* m = ref.get();
        if (!m || !m->gameObject().activeInHierarchy()) continue;
        bool close = false;
        for (const MeshRenderer* r : m->gameObject().getComponentsInChildren<MeshRenderer>())
          close = close || (r->mesh && near(*r, cam.position(), 0.3f));
        if (m->inTheWay()) ++inTheWay;
        if (!m->drawn()) ++skipped;
        if (close) {
          ++closePasses;
          ASSERT_LT(m->fade(), 0.6f) << m->gameObject().path() << " at frame " << f << " cuts through the view";
        } else if (m->fade() == 1.0f) {
          ++fullyDrawn;
        }
      }
    }
    if (c.toTheFinish) {
      EXPECT_GT(closePasses, 0) << "the camera was meant to come up to the finish arch";
      EXPECT_GT(skipped, 0) << "the arch was meant to be left out while the camera went through it";
    }
    EXPECT_GT(inTheWay, 0) << "the sight line was meant to cross a marker";
    EXPECT_GT(fullyDrawn, 0);
  }
}
