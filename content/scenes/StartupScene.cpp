/*
 * Builds the opening scene from code and hands its live parts to one controller. The 3D backdrop
 * comes first and stands alone: track, jeep and camera are placed once, and nothing here keeps a
 * reference to them. The controller is then created ahead of the canvas, because the consent
 * panel's buttons call back into it. Last, the loading text and the finished panel are stored in
 * the controller's fields. Registration wraps all this in a builder for the scene manager to run.
 */
#include "content/scenes/StartupScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/jeeps/JeepCatalogue.h"
#include "content/jeeps/JeepModel.h"
#include "content/scenes/Theme.h"
#include "content/scenes/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"
#include "game/record/SceneMap.h"
#include "game/startup/Privacypokicy.h"
#include "game/startup/Writeprivacy.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;
using engine::render::makeBox;
using engine::render::MeshRenderer;

// The text names the READ and ACCEPT buttons, so it must change along with their labels in
// consentPanel. The pieces join into one string, hence the space that ends each piece but the
// last.
const char* const kPrivacySummary =
    "Your progress (levels, coins, diamonds, jeeps and sound) is kept on this device only. "
    "Rewarded videos and other ads come from our ad partners, who may use your device's "
    "advertising identifier to choose what to show you and to count what was shown. "
    "READ opens the full policy: what is collected, why, and how to opt out. "
    "Tap ACCEPT to agree and start driving.";

namespace {

void aim(GameObject& cam, glm::vec3 from, glm::vec3 at) {
  const glm::vec3 d = glm::normalize(at - from);
  constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
  cam.transform().setLocalPosition(from);
  cam.transform().setEulerAngles({-std::asin(d.y) * kDeg, std::atan2(d.x, d.z) * kDeg, 0.0f});
}

GameObject& box(Scene& s, GameObject& parent, const std::string& name, glm::vec3 size, glm::vec3 at, glm::vec4 color) {
  GameObject& g = s.createObject(name, &parent);
  g.transform().setLocalPosition(at);
  g.addComponent<MeshRenderer>(makeBox(size, color)).castsShadow = true;
  return g;
}

// A stretch of elevated track (deck, striped curbs, two pillars) with jeep 0 on it.
void jeepOnTrack(Scene& s) {
  const Theme& t = theme(0);
  auto& look = s.extension<engine::render::RenderSettings>();
  look.skybox = std::make_shared<engine::render::SkyMaterial>(0);
  // Set here instead of taken from the theme, whose groundHeight is 0: the pillars need room below
  // the deck.
  look.groundHeight = -40.0f;
  look.groundColor = t.ground;
  look.fogDensity = t.fogDensity;
  s.createObject("Sun").addComponent<engine::render::Light>().followSky = true;

  GameObject& track = s.createObject("Track");
  constexpr float kLength = 60.0f, kWidth = 7.0f;
  // Centred 0.3 below zero and 0.6 thick, so the driving surface lies at y = 0, where the curbs
  // and the jeep stand.
  box(s, track, "Deck", {kWidth, 0.6f, kLength}, {0.0f, -0.3f, 0.0f}, t.deck);
  for (int i = 0; i < 30; ++i) {
    // Thirty blocks of 2 m fill the 60 m deck exactly, with centres running from -29 to 29.
    const float z = -kLength / 2 + 1.0f + static_cast<float>(i) * 2.0f;
    const glm::vec4 c = i % 2 ? t.curbA : t.curbB;
    box(s, track, "CurbL" + std::to_string(i), {0.5f, 0.3f, 2.0f}, {-kWidth / 2 + 0.25f, 0.15f, z}, c);
    box(s, track, "CurbR" + std::to_string(i), {0.5f, 0.3f, 2.0f}, {kWidth / 2 - 0.25f, 0.15f, z}, c);
  }
  // 40 high and centred at -20.6, a pillar meets the deck's underside at -0.6 and ends at -40.6,
  // just under the ground plane.
  for (float z : {-12.0f, 14.0f}) box(s, track, "Pillar", {1.6f, 40.0f, 1.6f}, {0.0f, -20.6f, z}, t.pillar);

  const content::jeeps::JeepMeshes m = content::jeeps::makeJeepMeshes(0);
  // Meshes and layout must come from the same jeep index, or the wheels would not fit the body.
  const content::jeeps::JeepLayout l = content::jeeps::layoutOf(content::jeeps::jeep(0));
  GameObject& jeep = s.createObject("Jeep");
  jeep.transform().setLocalEulerAngles({0.0f, -25.0f, 0.0f});  // three-quarters to the camera
  jeep.addComponent<MeshRenderer>(m.body).castsShadow = true;
  using content::jeeps::Wheel;
  for (const Wheel w : {content::jeeps::kFrontLeft, content::jeeps::kFrontRight, content::jeeps::kRearLeft,
                        content::jeeps::kRearRight}) {
    // Child of the jeep, so the layout's wheel positions turn with the body.
    GameObject& wheel = s.createObject("Wheel", &jeep);
    wheel.transform().setLocalPosition(l.wheels[w]);
    wheel.transform().setLocalRotation(content::jeeps::wheelRestRotation(w));
    wheel.addComponent<MeshRenderer>(m.wheel);
  }

  GameObject& cam = s.createObject("Camera");
  cam.addComponent<engine::render::Camera>().fieldOfView = 45.0f;
  aim(cam, {5.5f, 3.2f, 8.5f}, {0.0f, 0.6f, 0.0f});
}

// The consent panel: a backdrop that takes every press, and a card with the
// heading, the typing summary and the two buttons.
GameObject& consentPanel(Scene& s, GameObject& canvas, const engine::Ref<game::Privacypokicy>& controller) {
  GameObject& p = ui::panel(s, canvas, "PrivacyPanel", glm::vec4(0.02f, 0.03f, 0.06f, 0.72f));
  GameObject& card = ui::image(s, p, "Card", {{0.5f, 0.5f}, {0, 0}, {660, 600}}, ui::palette::kPanel, "roundrect");
  ui::text(s, card, "Heading", {{0.5f, 0.0f}, {0, 52}, {600, 60}}, "PRIVACY POLICY", 44, ui::palette::kGold);
  auto& summary = ui::text(s, card, "Policy", {{0.5f, 0.0f}, {0, 262}, {590, 330}}, kPrivacySummary, 26,
                           ui::palette::kText, engine::ui::Text::Align::Left);
  summary.gameObject().addComponent<game::Writeprivacy>();
  ui::button(s, card, "Read", {{0.5f, 1.0f}, {-150, -70}, {270, 90}}, ui::palette::kButtonBlue, "", "READ",
             [controller] {
               if (auto* c = controller.get()) c->read();
             });
  // Takes the default focus, so keys or a gamepad start on this button. The centres are 300 apart
  // and each button is 270 wide, leaving a gap of 30.
  ui::button(s, card, "Accept", {{0.5f, 1.0f}, {150, -70}, {270, 90}}, ui::palette::kButtonGreen, "", "ACCEPT",
             [controller] {
               if (auto* c = controller.get()) c->accept();
             })
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  p.setActive(false);
  return p;
}

}  // namespace

void buildStartupScene(Scene& s) {
  jeepOnTrack(s);

  // A root object of its own, so hiding the panel does not switch the controller off.
  GameObject& manager = s.createObject("Privacy");
  auto& controller = manager.addComponent<game::Privacypokicy>();

  GameObject& canvas = ui::canvas(s, "Canvas");
  ui::text(s, canvas, "Title", {{0.5f, 0.0f}, {0, 90}, {900, 120}}, "SKYJEEP", 110, ui::palette::kGold);
  ui::text(s, canvas, "Subtitle", {{0.5f, 0.0f}, {0, 170}, {900, 50}}, "STUNT JEEP DRIVING", 36, ui::palette::kText);
  controller.Loadingtext = &ui::text(s, canvas, "Loading", {{0.5f, 1.0f}, {0, -70}, {320, 70}}, "", 48,
                                     ui::palette::kText);
  controller.privacypanel = consentPanel(s, canvas, engine::Ref<game::Privacypokicy>(&controller));
}

void registerStartupScene(engine::SceneManager& scenes) {
  scenes.registerScene(game::kFirstLaunchScene, std::string(kStartupSceneName),
                       engine::SimpleSceneBuilder([](Scene& s) { buildStartupScene(s); }));
}

}  // namespace content::scenes
