#pragma once
// A headless game with physics, a scene built by the test, and a jeep built
// in code: 1500 kg, a chassis box, four wheel objects, the player's input and
// the controller.
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DriveTuning.h"
#include "engine/vehicle/PlayerInput.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/kit/TestGame.h"

namespace vehicle_support {

using engine::GameObject;
using engine::Scene;
using engine::physics::BoxCollider;
using engine::physics::Rigidbody;
using engine::vehicle::DriveInput;
using engine::vehicle::DriveTuning;
using engine::vehicle::VehicleController;

constexpr float kPi = 3.14159265f;

// A static box of scenery: centre and full size.
inline GameObject& slab(Scene& s, std::string name, glm::vec3 centre, glm::vec3 size, float pitchDeg = 0.0f) {
  GameObject& g = s.createObject(std::move(name));
  g.transform().setLocalPosition(centre);
  g.transform().setLocalRotation(glm::angleAxis(pitchDeg * kPi / 180.0f, glm::vec3(1, 0, 0)));
  g.addComponent<BoxCollider>().size = size;
  return g;
}

// A plane rising towards +z at the angle, its surface through the origin.
inline GameObject& slope(Scene& s, float deg) {
  const float a = deg * kPi / 180.0f;
  return slab(s, "Slope", {0.0f, -std::cos(a), std::sin(a)}, {20, 2, 200}, -deg);
}

// The straight everything is driven on: 2 km long (500 m of it behind the
// start), 20 m wide, 2 m thick, its top at y = 0.
inline GameObject& straight(Scene& s) { return slab(s, "Track", {0, -1, 500}, {20, 2, 2000}); }

struct JeepSetup {
  glm::vec3 position{0.0f, 0.05f, 0.0f};
  float yawDeg = 0.0f;
  float pitchDeg = 0.0f;  // nose up
  DriveTuning tuning = engine::vehicle::tuningFor({});
};

// The jeep: its origin on the ground under the middle of the chassis, the
// wheels' centres 0.4 m up (radius 0.4), 2.7 m apart and 1.6 m across.
inline GameObject& jeep(Scene& s, const JeepSetup& setup, std::string name = "Jeep") {
  GameObject& root = s.createObject(std::move(name));
  root.transform().setLocalPosition(setup.position);
  root.transform().setLocalRotation(glm::angleAxis(setup.yawDeg * kPi / 180.0f, glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(-setup.pitchDeg * kPi / 180.0f, glm::vec3(1, 0, 0)));
  auto& box = root.addComponent<BoxCollider>();
  box.size = {1.8f, 0.8f, 4.0f};
  box.center = {0.0f, 0.9f, 0.0f};
  auto& rb = root.addComponent<Rigidbody>();
  rb.mass = 1500.0f;
  rb.centerOfMass = {0.0f, 0.55f, 0.0f};
  rb.continuousCollision = true;
  auto wheel = [&](const char* n, float x, float z) {
    GameObject& w = s.createObject(n, &root);
    w.transform().setLocalPosition({x, 0.4f, z});
    return engine::Ref<GameObject>(&w);
  };
  root.addComponent<engine::vehicle::PlayerInput>();
  auto& car = root.addComponent<VehicleController>();
  car.wheelFL = wheel("WheelFL", -0.8f, 1.35f);
  car.wheelFR = wheel("WheelFR", 0.8f, 1.35f);
  car.wheelRL = wheel("WheelRL", -0.8f, -1.35f);
  car.wheelRR = wheel("WheelRR", 0.8f, -1.35f);
  car.wheelRadius = 0.4f;
  car.tuning = setup.tuning;
  return root;
}

// A HUD canvas over the whole 1280x720 screen.
inline GameObject& canvas(Scene& s) {
  GameObject& c = s.createObject("Canvas");
  c.addComponent<engine::ui::Canvas>();
  c.addComponent<engine::ui::RectTransform>().fillParent();
  return c;
}

// A control on the HUD: a rectangle centred at a screen point, with a graphic that catches pointers.
template <class T>
T& control(Scene& s, GameObject& hud, std::string name, glm::vec2 centre, glm::vec2 size = {160, 160}) {
  GameObject& g = s.createObject(std::move(name), &hud);
  g.addComponent<engine::ui::RectTransform>().place({0, 0}, centre, size);
  g.addComponent<engine::ui::Image>();
  return g.addComponent<T>();
}

struct Drive {
  engine::physics::PhysicsModule physics;  // before the game: it must outlive the engine's calls
  kit::TestGame game;
  GameObject* root = nullptr;
  VehicleController* car = nullptr;
  engine::vehicle::PlayerInput* player = nullptr;

  // Builds the scenery and the jeep, then lets the jeep settle on its springs.
  Drive(const std::function<void(Scene&)>& scenery, const JeepSetup& setup = {}, float settle = 1.0f) {
    game.engine().addModule(physics);
    game.engine().scenes().registerScene(0, "Drive", engine::SimpleSceneBuilder([&](Scene& s) {
      scenery(s);
      root = &jeep(s, setup);
      car = root->getComponent<VehicleController>();
      player = root->getComponent<engine::vehicle::PlayerInput>();
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
    game.seconds(settle);
  }

  Rigidbody& body() { return *root->getComponent<Rigidbody>(); }
  glm::vec3 position() const { return root->transform().position(); }
  float speed() const { return car->currentSpeed(); }
  void input(const DriveInput& in) { car->setInput(in); }
  void key(engine::Key k, bool down) { game.engine().input().queueKey(k, down); }
  void finger(engine::PointerEvent::Type t, int id, glm::vec2 at) {
    game.engine().input().queuePointer({t, id, at, id == 0});
  }
  void seconds(double s) { game.seconds(s); }
  // Runs frames until the predicate holds or the seconds run out; true if it held.
  template <class Pred>
  bool until(Pred pred, double seconds) {
    return game.runner().until(pred, static_cast<int>(std::lround(seconds * 60.0)));
  }
  // Starts the jeep moving straight ahead at the speed (km/h) on its wheels, as if it had driven there.
  void launch(float kmh) { body().setLinearVelocity(root->transform().forward() * (kmh / 3.6f)); }
  // How upright it is: 1 standing on its wheels, 0 on its side, -1 on its roof.
  float upright() const { return root->transform().up().y; }
};

}  // namespace vehicle_support
