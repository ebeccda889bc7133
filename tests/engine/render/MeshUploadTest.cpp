// Meshes in a real window: once the renderer has a mesh in GPU buffers its
// vertex arrays are freed, unless it was built to keep them; a freed mesh is
// still drawn, and a kept one can be uploaded again by the next window. A
// mesh out of view goes to the GPU with the rest of its scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "platform/DesktopLoop.h"
#include "platform/SdlWindow.h"
#include "tests/kit/KeepGraphicsDriver.h"

using namespace engine;
using namespace engine::render;

namespace {

// Pixels of the frame's left and right halves that are mostly red, and mostly blue.
struct Halves {
  int leftRed = 0, rightBlue = 0;
};
Halves countHalves(const Screenshot& s) {
  Halves h;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4];
      if (x < s.width / 2 && p[0] > 150 && p[1] < 80 && p[2] < 80) ++h.leftRed;
      if (x >= s.width / 2 && p[2] > 150 && p[0] < 80 && p[1] < 80) ++h.rightBlue;
    }
  return h;
}

// A camera looking at the given meshes: a red one on the left, a blue one on the right.
SimpleSceneBuilder showing(std::shared_ptr<const Mesh> left, std::shared_ptr<const Mesh> right) {
  return [left, right](Scene& s) {
    GameObject& cam = s.createObject("Camera");
    cam.addComponent<Camera>();
    cam.transform().setLocalPosition({0.0f, 0.0f, -8.0f});
    const Material unlit{glm::vec4(1.0f), 0.0f, true};
    if (left) {
      GameObject& g = s.createObject("Left");
      g.transform().setLocalPosition({-1.6f, 0.0f, 0.0f});
      g.addComponent<MeshRenderer>(left, unlit);
    }
    if (right) {
      GameObject& g = s.createObject("Right");
      g.transform().setLocalPosition({1.6f, 0.0f, 0.0f});
      g.addComponent<MeshRenderer>(right, unlit);
    }
  };
}

// Runs a few frames in a small window; the last frame's picture.
Screenshot runFrames(const SimpleSceneBuilder& scene, int frames) {
  Engine engine;
  engine.scenes().registerScene(0, "Meshes", scene);
  engine.scenes().loadScene(0);
  platform::WindowOptions o;
  o.vsync = false;
  o.width = 320;
  o.height = 180;
  o.frames = frames;
  o.fixedDelta = 1.0 / 60.0;
  Screenshot last;
  o.afterDraw = [&](const Renderer& r) { last = r.readPixels(); };
  EXPECT_EQ(platform::runWindowed(engine, o, [] {}), 0);
  return last;
}

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

}  // namespace

TEST(MeshUpload, FreesTheArraysOfADrawnOnlyMeshAndStillDrawsIt) {
  const auto dropped = MeshBuilder().box({2, 2, 2}, kRed).build();
  const auto kept = MeshBuilder().box({2, 2, 2}, kBlue).build(CpuCopy::Keep);
  const Screenshot shot = runFrames(showing(dropped, kept), 4);

  EXPECT_FALSE(dropped->hasCpuData());
  EXPECT_EQ(dropped->positions.capacity(), 0u);
  EXPECT_EQ(dropped->normals.capacity(), 0u);
  EXPECT_EQ(dropped->colors.capacity(), 0u);
  EXPECT_EQ(dropped->indices.capacity(), 0u);
  // What the renderer and the sight-line checks read of a mesh stays.
  EXPECT_EQ(dropped->vertexCount(), 24u);
  EXPECT_EQ(dropped->triangleCount(), 12u);
  EXPECT_EQ(dropped->boundsMin, glm::vec3(-1.0f));
  EXPECT_EQ(dropped->boundsMax, glm::vec3(1.0f));

  EXPECT_TRUE(kept->hasCpuData());
  EXPECT_EQ(kept->positions.size(), 24u);
  EXPECT_EQ(kept->indices.size(), 36u);

  // Frames after the upload still draw both.
  ASSERT_GT(shot.width, 0);
  const Halves h = countHalves(shot);
  EXPECT_GT(h.leftRed, 400) << "the mesh whose arrays were freed is no longer drawn";
  EXPECT_GT(h.rightBlue, 400);
}

TEST(MeshUpload, AKeptMeshIsDrawnAgainByTheNextWindow) {
  // As the process-wide caches (jeeps, pickups) are: one mesh, shown by one window after another.
  const auto kept = MeshBuilder().box({2, 2, 2}, kBlue).build(CpuCopy::Keep);
  runFrames(showing(nullptr, kept), 2);
  const Screenshot second = runFrames(showing(nullptr, kept), 2);
  ASSERT_GT(second.width, 0);
  EXPECT_GT(countHalves(second).rightBlue, 400) << "the second window found the kept mesh empty";
  EXPECT_TRUE(kept->hasCpuData());
}

// A mesh the camera does not see yet (behind it) goes to the GPU with the
// rest of the scene, its arrays freed at once; turned into view later, it is
// drawn from the buffers alone, its bounds as built.
TEST(MeshUpload, AnUnseenMeshIsUploadedWithTheSceneAndDrawnWhenItComesIntoView) {
  const auto unseen = MeshBuilder().box({2, 2, 2}, kRed).build();
  Engine engine;
  // Placed behind the camera (it looks along +z from z = -8).
  engine.scenes().registerScene(0, "Meshes", [unseen](Scene& s) {
    showing(unseen, nullptr)(s);
    s.find("Left")->transform().setLocalPosition({-1.6f, 0.0f, -20.0f});
  });
  engine.scenes().loadScene(0);
  platform::WindowOptions o;
  o.vsync = false;
  o.width = 320;
  o.height = 180;
  o.frames = 5;
  o.fixedDelta = 1.0 / 60.0;
  int frame = 0;
  bool freedWhileUnseen = false;
  Screenshot last;
  o.afterDraw = [&](const Renderer& r) {
    GameObject* left = engine.scenes().activeScene()->find("Left");
    ASSERT_NE(left, nullptr);
    // Behind the camera for the first two frames: nothing red on screen.
    if (++frame <= 2) {
      EXPECT_EQ(countHalves(r.readPixels()).leftRed, 0);
    }
    if (frame == 2) {
      freedWhileUnseen = !unseen->hasCpuData();
      left->transform().setLocalPosition({-1.6f, 0.0f, 0.0f});
    }
    last = r.readPixels();
  };
  EXPECT_EQ(platform::runWindowed(engine, o, [] {}), 0);

  EXPECT_TRUE(freedWhileUnseen) << "a mesh out of view kept its arrays until it was seen";
  EXPECT_EQ(unseen->boundsMin, glm::vec3(-1.0f));
  EXPECT_EQ(unseen->boundsMax, glm::vec3(1.0f));
  EXPECT_EQ(unseen->triangleCount(), 12u);
  ASSERT_GT(last.width, 0);
  EXPECT_GT(countHalves(last).leftRed, 400) << "the mesh uploaded while unseen is not drawn";
}
