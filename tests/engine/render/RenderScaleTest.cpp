// The render scale in a real window: the 3D view is drawn at its share of the
// window and stretched over all of it, while the interface is drawn after, at
// the window's own size, so its edges stay sharp to the pixel.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "platform/DesktopLoop.h"
#include "platform/SdlWindow.h"
#include "tests/kit/KeepGraphicsDriver.h"

using namespace engine;
using namespace engine::render;

namespace {

// A white bar with its edges on odd pixels: drawn at half size and stretched,
// no edge could land there sharply.
class Bar : public Overlay {
 public:
  void drawOverlay(OverlayFrame& f) override { f.ui.addImage({101.0f, 41.0f, 17.0f, 61.0f}, glm::vec4(1.0f), ""); }
};

struct Result {
  Screenshot shot;
  FrameStats stats;
};

Result run(int renderScale) {
  Engine engine;
  engine.scenes().registerScene(0, "Scale", SimpleSceneBuilder([](Scene& s) {
    // No sky: the view is the camera's clear colour wherever it reaches.
    s.createObject("Camera").addComponent<Camera>().clearColor = {0.1f, 0.2f, 0.7f, 1.0f};
  }));
  engine.scenes().loadScene(0);
  QualitySettings quality;
  quality.renderScale = renderScale;
  engine.provide<QualitySettings>(&quality);
  Bar bar;
  platform::WindowOptions o;
  o.vsync = false;
  o.width = 320;
  o.height = 180;
  o.frames = 4;
  o.fixedDelta = 1.0 / 60.0;
  Result r;
  o.afterDraw = [&](const Renderer& renderer) {
    r.shot = renderer.readPixels();
    r.stats = renderer.lastFrame();
  };
  EXPECT_EQ(platform::runWindowed(engine, o, [&] {
              if (auto* renderer = engine.service<Renderer>()) renderer->addOverlay(bar);
            }),
            0);
  engine.provide<QualitySettings>(nullptr);
  return r;
}

const std::uint8_t* at(const Screenshot& s, int x, int y) {
  return &s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4];
}
bool white(const std::uint8_t* p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }
bool clearBlue(const std::uint8_t* p) { return p[2] > 150 && p[0] < 60 && p[1] < 80; }

class RenderScale : public ::testing::TestWithParam<int> {};

TEST_P(RenderScale, TheViewFillsTheWindowAndTheInterfaceStaysSharp) {
  const int scale = GetParam();
  const Result r = run(scale);
  ASSERT_EQ(r.shot.width, 320);
  EXPECT_EQ(r.stats.sceneWidth, 320 * scale / 100);
  EXPECT_EQ(r.stats.sceneHeight, 180 * scale / 100);
  // The small view, stretched: its colour reaches every corner of the window.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 179}, std::pair{319, 179}})
    EXPECT_TRUE(clearBlue(at(r.shot, x, y))) << "corner " << x << "," << y << " not covered by the view at " << scale << "%";
  // The bar's first and last columns and rows are whole; the pixels beside them untouched.
  for (int y = 41; y < 102; y += 10) {
    EXPECT_TRUE(white(at(r.shot, 101, y))) << "row " << y;
    EXPECT_TRUE(white(at(r.shot, 117, y))) << "row " << y;
    EXPECT_TRUE(clearBlue(at(r.shot, 100, y))) << "row " << y;
    EXPECT_TRUE(clearBlue(at(r.shot, 118, y))) << "row " << y;
  }
  EXPECT_TRUE(white(at(r.shot, 110, 41)));
  EXPECT_TRUE(white(at(r.shot, 110, 101)));
  EXPECT_TRUE(clearBlue(at(r.shot, 110, 40)));
  EXPECT_TRUE(clearBlue(at(r.shot, 110, 102)));
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderScale, ::testing::Values(100, 75, 50));

}  // namespace
