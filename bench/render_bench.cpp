// One rendered frame of a level-sized scene in a 1280x720 window, vsync off:
// an elevated track of 60 pieces with ramps and rails, 150 coins, checkpoint
// arches, the jeep with its shadow, the sky, fog, the water far below and the
// driving HUD. Run it under a virtual X server with Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/render_bench
// (LP_NUM_THREADS defaults to 2 here, the size of a small CI machine).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/SdlWindow.h"

using namespace engine;
using namespace engine::render;

namespace {

// With kPieceLength this gives 720 units of track. Coins and the drive's wrap must stay inside
// that: the last coin is at 680.5, and the jeep turns back at 672.
constexpr int kPieces = 60;
constexpr float kPieceLength = 12.0f;

// The track bends gently left and right and climbs; the jeep follows it.
glm::vec3 trackPoint(float t) { return {18.0f * std::sin(t * 0.045f), 2.0f * std::sin(t * 0.02f), t}; }

// The benchmark looks up "Jeep" and "Camera" by name once this scene is live, so those two names
// must stay.
void buildLevel(Scene& s) {
  RenderSettings& rs = s.extension<RenderSettings>();
  rs.skybox = std::make_shared<SkyMaterial>(1);
  rs.skybox->setFloat("_Rotation", 40.0f);
  // The scene has no colliders, so the ground height comes straight from the track's formula at
  // the asked z.
  rs.groundFinder = [](glm::vec3 from) -> std::optional<glm::vec3> { return glm::vec3(from.x, trackPoint(from.z).y, from.z); };

  const glm::vec4 deck{0.93f, 0.55f, 0.16f, 1}, rail{0.92f, 0.92f, 0.95f, 1}, post{0.55f, 0.58f, 0.66f, 1};
  // One builder makes four meshes in turn, which relies on build() leaving it empty; otherwise the
  // ramp would carry the deck too.
  MeshBuilder b;
  b.box({8.0f, 0.6f, kPieceLength}, deck, placement({0, -0.3f, 0}));
  for (int side : {-1, 1}) b.box({0.4f, 0.5f, kPieceLength}, rail, placement({side * 4.2f, 0.05f, 0}));
  // 40 high and centred at -20.6, so the post's top meets the deck's underside at -0.6.
  b.box({1.2f, 40.0f, 1.2f}, post, placement({0, -20.6f, 0}));
  const auto piece = b.build();
  // The profile rises 1.2 over 6 units of x; the -90 degree turn lays x along +z, so the ramp
  // climbs in the driving direction.
  const std::array<glm::vec2, 3> ramp{glm::vec2(-3, 0), glm::vec2(3, 0), glm::vec2(3, 1.2f)};
  b.prism(ramp, 6.0f, {0.95f, 0.85f, 0.2f, 1}, placement({0, 0, 0}, {0, -90, 0}));
  const auto rampMesh = b.build();
  b.cylinder(0.6f, 0.15f, 16, {1.0f, 0.82f, 0.1f, 1}, placement({0, 0, 0}, {0, 90, 0}));
  const auto coin = b.build();
  for (int side : {-1, 1}) b.box({0.6f, 6.0f, 0.6f}, {0.2f, 0.75f, 0.35f, 1}, placement({side * 4.5f, 3.0f, 0}));
  b.box({9.6f, 0.8f, 0.6f}, {0.2f, 0.75f, 0.35f, 1}, placement({0, 6.2f, 0}));
  const auto arch = b.build();

  GameObject& track = s.createObject("Track");
  for (int i = 0; i < kPieces; ++i) {
    const float z = static_cast<float>(i) * kPieceLength;
    const glm::vec3 p = trackPoint(z), ahead = trackPoint(z + 1.0f);
    // Yaw 0 faces +z, hence x before z in atan2. At z = 0 the track moves about 0.81 sideways per
    // unit, a yaw of about 39 degrees.
    const float yaw = glm::degrees(std::atan2(ahead.x - p.x, ahead.z - p.z));
    GameObject& g = s.createObject("Piece", &track);
    g.transform().setLocalPosition(p);
    g.transform().setLocalEulerAngles({0, yaw, 0});
    g.addComponent<MeshRenderer>(piece);
    // Ramps fall on pieces 5, 15 to 55 and arches on 0, 15, 30 and 45, so 15 and 45 carry both. As
    // children they take the piece's place and yaw.
    if (i % 10 == 5) s.createObject("Ramp", &g).addComponent<MeshRenderer>(rampMesh);
    if (i % 15 == 0) s.createObject("Checkpoint", &g).addComponent<MeshRenderer>(arch);
  }
  for (int i = 0; i < 150; ++i) {
    const float z = 10.0f + static_cast<float>(i) * 4.5f;
    GameObject& c = s.createObject("Coin");
    // The lanes cycle through -2, 0 and 2 along world x, not across the turned deck.
    c.transform().setLocalPosition(trackPoint(z) + glm::vec3(static_cast<float>(i % 3 - 1) * 2.0f, 1.2f, 0));
    c.addComponent<MeshRenderer>(coin, Material{glm::vec4(1), 0.35f, false});
  }

  MeshBuilder jb;
  jb.box({2.0f, 0.8f, 3.6f}, {0.85f, 0.12f, 0.12f, 1}, placement({0, 0.9f, 0}));
  jb.box({1.8f, 0.7f, 1.6f}, {0.2f, 0.22f, 0.26f, 1}, placement({0, 1.6f, -0.3f}));
  const auto wheel = makeCylinder(0.5f, 0.4f, 12, {0.12f, 0.12f, 0.13f, 1});
  // Wheels of radius 0.5 centred at height 0.5 touch y = 0, so the jeep can be placed directly on
  // a track point. Appending them keeps the jeep to one mesh and one renderer.
  for (float x : {-1.1f, 1.1f})
    for (float z : {-1.2f, 1.2f}) jb.append(*wheel, placement({x, 0.5f, z}));
  GameObject& jeep = s.createObject("Jeep");
  jeep.addComponent<MeshRenderer>(jb.build()).castsShadow = true;
  s.createObject("Camera").addComponent<Camera>();

  // The driving HUD: timer, coins, pause, pedals and arrows.
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  canvas.addComponent<ui::RectTransform>().fillParent();
  // Offsets are measured from the anchored corner or edge, so they turn negative at the right and
  // bottom to stay on screen. The object is returned so that a text can be hung on it.
  auto element = [&](const char* sprite, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec4 color) {
    GameObject& g = s.createObject(sprite, &canvas);
    g.addComponent<ui::RectTransform>().place(anchor, offset, size);
    auto& img = g.addComponent<ui::Image>();
    img.sprite = sprite;
    img.color = color;
    return &g;
  };
  auto text = [&](GameObject* on, const char* t) {
    GameObject& g = s.createObject("Text", on);
    g.addComponent<ui::RectTransform>().fillParent();
    auto& txt = g.addComponent<ui::Text>();
    txt.text = t;
    txt.fontSize = 40;
  };
  text(element("roundrect", {0, 0}, {150, 50}, {260, 70}, {0.1f, 0.12f, 0.18f, 0.8f}), "02:35");
  text(element("roundrect", {0.5f, 0}, {0, 50}, {220, 70}, {0.1f, 0.12f, 0.18f, 0.8f}), "1250");
  element("pause", {1, 0}, {-70, 60}, {80, 80}, glm::vec4(1));
  element("pedal", {1, 1}, {-90, -130}, {120, 200}, {0.3f, 0.9f, 0.4f, 0.9f});
  element("pedal", {1, 1}, {-230, -110}, {110, 160}, {0.95f, 0.3f, 0.3f, 0.9f});
  element("arrow_left", {0, 1}, {110, -110}, {130, 130}, {1, 1, 1, 0.85f});
  element("arrow_right", {0, 1}, {270, -110}, {130, 130}, {1, 1, 1, 0.85f});
  text(element("roundrect", {0, 1}, {470, -60}, {220, 60}, {0.1f, 0.12f, 0.18f, 0.8f}), "87 km/h");
}

void BM_RenderLevelFrame(benchmark::State& state) {
  // The last 0 keeps a value the caller has set. This must come before the window, as Mesa's
  // software renderer reads it when it starts up.
  setenv("LP_NUM_THREADS", "2", 0);
  platform::WindowOptions o;
  // With vsync on, the swap would wait for the display and the figure would show its refresh rate.
  o.vsync = false;
  o.title = "render_bench";
  platform::SdlWindow window(o);
  if (!window.ok()) {
    state.SkipWithError(("no window: " + window.error() + " (run under xvfb-run)").c_str());
    return;
  }
  Engine engine;
  const glm::ivec2 size = window.drawableSize();
  engine.setScreenSize(size.x, size.y);
  // Locals are destroyed in reverse order, so the renderer goes first, then the engine, and the
  // window last.
  Renderer renderer(engine);
  engine.addModule(renderer);
  engine.scenes().registerScene(0, "Level", SimpleSceneBuilder(buildLevel));
  engine.scenes().loadScene(0);
  // The scene goes live during this untimed frame; the lookups below need it.
  engine.frame(1.0 / 60.0);

  GameObject* jeep = engine.find("Jeep");
  GameObject* cam = engine.find("Camera");
  float z = 0.0f;
  for (auto _ : state) {
    // Drive along the track so the view, the culling and the shadow change every frame.
    z = std::fmod(z + 0.5f, (kPieces - 4) * kPieceLength);
    const glm::vec3 p = trackPoint(z), ahead = trackPoint(z + 4.0f);
    const float yaw = glm::degrees(std::atan2(ahead.x - p.x, ahead.z - p.z));
    jeep->transform().setLocalPosition(p);
    jeep->transform().setLocalEulerAngles({0, yaw, 0});
    // The camera sits 9 units behind along the heading and 4.5 above. The normalize can't divide
    // by zero, as ahead is 4 units further in z.
    const glm::vec3 back = p - glm::normalize(ahead - p) * 9.0f + glm::vec3(0, 4.5f, 0);
    cam->transform().setLocalPosition(back);
    cam->transform().setLocalEulerAngles({14.0f, yaw, 0});
    engine.frame(1.0 / 60.0);
    window.swap();
  }
  // These counts are of the last frame alone, not an average, so they depend on where the
  // iteration count left the jeep.
  const FrameStats& f = renderer.lastFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = f.drawCalls;
  state.counters["triangles"] = f.triangles;
  state.counters["culled"] = f.meshesCulled;
  // The renderer is destroyed before the engine, so it must be taken out first or the engine would
  // be left with a dead module.
  engine.removeModule(renderer);
}
// Wall time is used because the software rasteriser works on its own threads, which this thread's
// CPU time would miss.
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
