// A look at the garage for people, not a check: renders the twelve jeeps
// (or one of them up close) through the desktop window and saves a PNG.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" jeeps_preview /tmp/jeeps.png [front|rear|side|top] [index]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "content/jeeps/JeepModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "platform/DesktopLoop.h"

using namespace engine;
using namespace engine::render;
using namespace content::jeeps;

namespace {

struct View {
  std::string name = "front";
  int only = -1;  // one jeep up close, or all of them
};

// The jeep as a level's builder makes it: the body at the root, the wheels as children.
void placeJeep(Scene& s, int index, glm::vec3 at, float yawDeg) {
  const JeepMeshes m = makeJeepMeshes(index);
  const JeepLayout l = layoutOf(jeep(index));
  std::printf("%2d %-11s body %4zu triangles, wheel %3zu\n", index, std::string(jeep(index).name).c_str(),
              m.body->triangleCount(), m.wheel->triangleCount());
  GameObject& root = s.createObject(std::string(jeep(index).name));
  root.transform().setLocalPosition(at);
  root.transform().setLocalEulerAngles({0.0f, yawDeg, 0.0f});
  root.addComponent<MeshRenderer>(m.body).castsShadow = true;
  for (const Wheel w : {kFrontLeft, kFrontRight, kRearLeft, kRearRight}) {
    GameObject& wheel = s.createObject("Wheel", &root);
    wheel.transform().setLocalPosition(l.wheels[w]);
    wheel.transform().setLocalRotation(wheelRestRotation(w));
    wheel.addComponent<MeshRenderer>(m.wheel);
  }
}

void aim(GameObject& cam, glm::vec3 from, glm::vec3 at) {
  const glm::vec3 d = glm::normalize(at - from);
  constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
  cam.transform().setLocalPosition(from);
  cam.transform().setEulerAngles({-std::asin(d.y) * kDeg, std::atan2(d.x, d.z) * kDeg, 0.0f});
}

void build(Scene& s, const View& v) {
  RenderSettings& rs = s.extension<RenderSettings>();
  rs.skybox = std::make_shared<SkyMaterial>(0);
  rs.groundHeight = -40.0f;
  rs.groundFinder = [](glm::vec3 from) -> std::optional<glm::vec3> { return glm::vec3(from.x, 0.0f, from.z); };
  s.createObject("Sun").addComponent<Light>().direction = {-0.45f, -0.8f, -0.35f};
  s.createObject("Floor").addComponent<MeshRenderer>(
      makeBox({80.0f, 0.1f, 60.0f}, {0.46f, 0.56f, 0.40f, 1.0f}));
  s.find("Floor")->transform().setLocalPosition({0.0f, -0.05f, 0.0f});

  const float yaw = v.name == "rear" ? 215.0f : v.name == "side" ? 90.0f : v.name == "top" ? 0.0f : 35.0f;
  GameObject& cam = s.createObject("Camera");
  cam.addComponent<Camera>().fieldOfView = 40.0f;
  if (v.only >= 0) {
    placeJeep(s, v.only, {0, 0, 0}, yaw);
    aim(cam, v.name == "top" ? glm::vec3(0.0f, 11.0f, 3.0f) : glm::vec3(0.0f, 2.4f, 7.6f), {0.0f, 0.9f, 0.0f});
    return;
  }
  // Two rows of six, the cheap ones in front; the camera looks back at their noses.
  for (int i = 0; i < kJeepCount; ++i) {
    const float x = (2.5f - static_cast<float>(i % 6)) * 5.4f;  // jeep 0 on the left as seen
    const float z = i < 6 ? 4.0f : -4.0f;
    placeJeep(s, i, {x, 0.0f, z}, yaw);
  }
  aim(cam, v.name == "top" ? glm::vec3(0.0f, 42.0f, 14.0f) : glm::vec3(0.0f, 9.5f, 27.5f), {0.0f, 0.0f, 0.0f});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png [front|rear|side|top] [index]\n", argv[0]);
    return 2;
  }
  View v;
  if (argc > 2) v.name = argv[2];
  if (argc > 3) v.only = std::atoi(argv[3]);
  Engine engine;
  engine.scenes().registerScene(0, "Garage", SimpleSceneBuilder([&](Scene& s) { build(s, v); }));
  engine.scenes().loadScene(0);
  platform::WindowOptions o;
  o.title = "Skyjeep garage";
  o.width = 1900;
  o.height = 1000;
  o.vsync = false;
  o.frames = 3;
  o.fixedDelta = 1.0 / 60.0;
  o.screenshotPath = argv[1];
  return platform::runWindowed(engine, o);
}
