#include "content/scenes/GarageShowroom.h"

#include <memory>
#include <string>

#include "content/jeeps/JeepCatalogue.h"
#include "content/jeeps/JeepModel.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"
#include "game/menu/SmoothFollow.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;
using engine::render::MeshRenderer;

void Turntable::Update() { transform().rotate({0.0f, engine().clock().deltaTime() * degreesPerSecond, 0.0f}); }

namespace {

constexpr float kPodiumTop = 0.35f;

GameObject& solid(Scene& s, GameObject* parent, const std::string& name, std::shared_ptr<const engine::render::Mesh> mesh,
                  glm::vec3 at, float emissive = 0.0f) {
  GameObject& g = s.createObject(name, parent);
  g.transform().setLocalPosition(at);
  auto& look = g.addComponent<MeshRenderer>(std::move(mesh));
  look.castsShadow = emissive == 0.0f;
  look.material.emissive = emissive;
  return g;
}

// Floor, back walls, a ring of light strips overhead and the podium's base.
void room(Scene& s) {
  auto& look = s.extension<engine::render::RenderSettings>();
  look.skybox = std::make_shared<engine::render::SkyMaterial>(0);
  look.groundVisible = false;
  look.fogDensity = 0.0f;
  auto& sun = s.createObject("Light").addComponent<engine::render::Light>();
  sun.direction = {-0.3f, -1.0f, -0.45f};
  sun.color = {1.0f, 0.97f, 0.92f};
  sun.ambient = {0.5f, 0.52f, 0.6f};

  GameObject& hall = s.createObject("Showroom");
  using engine::render::makeBox;
  using engine::render::makeCylinder;
  solid(s, &hall, "Floor", makeBox({60.0f, 0.2f, 60.0f}, {0.2f, 0.22f, 0.27f, 1.0f}), {0.0f, -0.1f, 0.0f});
  solid(s, &hall, "BackWall", makeBox({60.0f, 16.0f, 0.4f}, {0.13f, 0.15f, 0.2f, 1.0f}), {0.0f, 8.0f, -14.0f});
  solid(s, &hall, "LeftWall", makeBox({0.4f, 16.0f, 40.0f}, {0.15f, 0.17f, 0.23f, 1.0f}), {-16.0f, 8.0f, 4.0f});
  solid(s, &hall, "RightWall", makeBox({0.4f, 16.0f, 40.0f}, {0.15f, 0.17f, 0.23f, 1.0f}), {16.0f, 8.0f, 4.0f});
  // Glowing strips: the showroom's lamps along the walls, and a gold sign line.
  // None in the middle, where it would run behind the menu's title.
  for (int i = 0; i < 4; ++i) {
    const float x = (i < 2 ? -1.0f : 1.0f) * (i % 2 ? 10.5f : 4.5f);
    solid(s, &hall, "Lamp" + std::to_string(i), makeBox({0.5f, 9.0f, 0.1f}, {0.95f, 0.95f, 1.0f, 1.0f}),
          {x, 6.5f, -13.75f}, 1.0f);
  }
  // The mesh's cylinder lies along X: stood up, it is a disc on the floor.
  solid(s, &hall, "PodiumBase", makeCylinder(4.2f, 0.15f, 48, {0.95f, 0.72f, 0.16f, 1.0f}), {0.0f, 0.075f, 0.0f},
        0.6f)
      .transform()
      .setLocalEulerAngles({0.0f, 0.0f, 90.0f});
}

// One jeep as the garage shows it: its body and four wheels, nothing that drives.
GameObject& showJeep(Scene& s, GameObject& parent, int index) {
  const jeeps::JeepLayout l = jeeps::layoutOf(jeeps::jeep(index));
  const jeeps::JeepMeshes m = jeeps::makeJeepMeshes(index);
  GameObject& root = s.createObject("Jeep" + std::to_string(index), &parent);
  root.transform().setLocalPosition({0.0f, kPodiumTop, 0.0f});
  root.addComponent<MeshRenderer>(m.body).castsShadow = true;
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int w = 0; w < 4; ++w) {
    GameObject& wheel = s.createObject(names[w], &root);
    wheel.transform().setLocalPosition(l.wheels[static_cast<std::size_t>(w)]);
    wheel.transform().setLocalRotation(jeeps::wheelRestRotation(static_cast<jeeps::Wheel>(w)));
    wheel.addComponent<MeshRenderer>(m.wheel);
  }
  root.setActive(false);
  return root;
}

}  // namespace

Showroom buildGarageShowroom(Scene& s, game::My_MenuScript& menu) {
  room(s);

  GameObject& podium = s.createObject("Podium");
  podium.transform().setLocalEulerAngles({0.0f, -60.0f, 0.0f});
  podium.transform().setLocalPosition({0.0f, 0.25f, 0.0f});
  solid(s, &podium, "Disc", engine::render::makeCylinder(3.6f, 0.2f, 48, {0.3f, 0.32f, 0.38f, 1.0f}), glm::vec3(0.0f))
      .transform()
      .setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  podium.addComponent<Turntable>();
  GameObject& cars = s.createObject("Cars", &podium);
  cars.transform().setLocalPosition({0.0f, -0.25f, 0.0f});
  for (int i = 0; i < jeeps::kJeepCount; ++i) {
    menu.Cars.emplace_back(&showJeep(s, cars, i));
    const engine::vehicle::GarageRatings& r = jeeps::jeep(i).ratings;
    menu.accelerationvalue.push_back(r.acceleration);
    menu.topspeedvalue.push_back(r.topSpeed);
    menu.brakepowervalue.push_back(r.brakePower);
    menu.handlingvalue.push_back(r.handling);
  }

  // The pivot stands still over the podium: dragging turns the view, not the jeep.
  GameObject& pivot = s.createObject("CustomCamOrbit");
  pivot.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
  // Facing away from the back wall: the follower stands behind the pivot, so the camera looks at the wall.
  pivot.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& orbit = pivot.addComponent<game::CustomCamOrbit>();
  orbit.yMinLimit = 0.5f;   // never under the floor
  orbit.yMaxLimit = 6.0f;   // nor so high the jeep leaves the view between the menu's rows

  GameObject& camera = s.createObject("MenuCamera");
  auto& cam = camera.addComponent<engine::render::Camera>();
  cam.fieldOfView = 40.0f;
  cam.clearColor = {0.09f, 0.1f, 0.14f, 1.0f};
  camera.transform().setLocalPosition({0.0f, 3.1f, 13.0f});
  auto& follow = camera.addComponent<game::SmoothFollow>();
  follow.target = pivot;
  // Far enough that the jeep fits between the menu's top and bottom rows.
  follow.distance = 13.0f;
  follow.height = 2.2f;
  follow.rotationDamping = 4.0f;
  follow.heightDamping = 4.0f;
  return {engine::Ref<game::CustomCamOrbit>(&orbit)};
}

}  // namespace content::scenes
