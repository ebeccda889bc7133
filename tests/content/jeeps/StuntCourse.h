#pragma once
// Stunt shapes the drive model is asked to take, built as the game builds a
// deck (one static triangle mesh along a centreline), and a garage jeep built
// as the game builds it, driven along the centreline by a plain line-follower
// that knows nothing but the deck's centre ahead of it.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/jeeps/JeepCatalogue.h"
#include "content/scenes/JeepBuilder.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DriveTuning.h"
#include "engine/vehicle/PlayerInput.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/kit/TestGame.h"

namespace stunt {

constexpr double kPi = 3.14159265358979323846;

// A point of the deck's centreline: where it is, its right edge's way and the
// way its surface faces.
struct Station {
  glm::dvec3 at;
  glm::dvec3 right;
  glm::dvec3 up;
};

struct Course {
  std::vector<Station> line;
  double width = 8.5;
  std::size_t entry = 0;  // the station where the stunt starts
  std::size_t exit = 0;   // and where it ends
};

inline void straightRun(Course& c, glm::dvec3 from, glm::dvec3 dir, double length, double step = 1.0) {
  const glm::dvec3 right = glm::normalize(glm::cross(glm::dvec3(0, 1, 0), dir));
  const int n = static_cast<int>(std::ceil(length / step));
  for (int i = 0; i <= n; ++i) c.line.push_back({from + dir * (length * i / n), right, {0, 1, 0}});
}

// A vertical loop rising along +z from the origin, the way a coaster's is
// laid: its bend grows evenly over `ease` metres from nothing to that of a
// circle of radius r, holds round the top and eases out the same way, so the
// springs take the press gradually instead of all at once where a straight
// meets a circle. Its deck moves sideways by `offset` over the turn (slowest
// at the bottoms, so the run-in and the run-out are straight) so the way out
// clears the way in.
inline Course loop(double r, double ease, double offset, double width, double runIn, double runOut) {
  Course c;
  c.width = width;
  straightRun(c, {0, 0, -runIn}, {0, 0, 1}, runIn);
  c.line.pop_back();
  c.entry = c.line.size();
  // The bends of the two eases add up to one full circle's worth of r each; the rest is the circle.
  const double k = 1.0 / r;
  const double held = std::max(0.0, 2.0 * kPi * r - ease);
  const double total = 2.0 * ease + held;
  const double ds = 0.05;
  double phi = 0, y = 0, z = 0;
  const int n = static_cast<int>(std::ceil(total / ds));
  for (int i = 0; i <= n; ++i) {
    const double s = i * ds;
    if (i % 10 == 0 || i == n) {
      const double u = s / total;
      const double x = offset * (2.0 * kPi * u - std::sin(2.0 * kPi * u)) / (2.0 * kPi);
      const double dx = offset * (1.0 - std::cos(2.0 * kPi * u)) / total;
      const glm::dvec3 up(0, std::cos(phi), -std::sin(phi));
      const glm::dvec3 along = glm::normalize(glm::dvec3(dx, std::sin(phi), std::cos(phi)));
      c.line.push_back({{x, y, z}, glm::normalize(glm::cross(up, along)), up});
    }
    const double bend = s < ease ? k * s / ease : s > total - ease ? k * (total - s) / ease : k;
    z += std::cos(phi) * ds;
    y += std::sin(phi) * ds;
    phi += bend * ds;
  }
  c.exit = c.line.size() - 1;
  straightRun(c, c.line.back().at + glm::dvec3(0, 0, 1), {0, 0, 1}, runOut);
  return c;
}

// A half turn of radius r to the left, banked up to `bankDeg` (the outer edge
// raised), easing in and out over `ease` metres each, after a straight run-in.
inline Course bankedTurn(double r, double bankDeg, double ease, double width, double runIn, double runOut) {
  Course c;
  c.width = width;
  straightRun(c, {0, 0, -runIn}, {0, 0, 1}, runIn);
  c.line.pop_back();
  c.entry = c.line.size();
  const double arc = kPi * r;
  const int n = static_cast<int>(arc);
  for (int i = 0; i <= n; ++i) {
    const double s = arc * i / n, a = s / r;
    const double e = std::clamp(std::min(s, arc - s) / ease, 0.0, 1.0);
    const double bank = bankDeg * kPi / 180.0 * e * e * (3.0 - 2.0 * e);
    // Turning left about the centre (-r, 0, 0): heading from +z towards -x.
    const glm::dvec3 at(-r + r * std::cos(a), 0, r * std::sin(a));
    const glm::dvec3 along(-std::sin(a), 0, std::cos(a));
    const glm::dvec3 flatRight = glm::cross(glm::dvec3(0, 1, 0), along);  // the jeep's right is +x when it faces +z
    // The outer (right) edge raised: right and up both turn about `along`.
    const glm::dvec3 right = flatRight * std::cos(bank) + glm::dvec3(0, 1, 0) * std::sin(bank);
    const glm::dvec3 up = glm::cross(along, right);
    c.line.push_back({at, right, up});
  }
  c.exit = c.line.size() - 1;
  const Station last = c.line.back();
  straightRun(c, last.at + glm::dvec3(0, 0, -1), {0, 0, -1}, runOut);
  return c;
}

// The deck as one mesh: the centreline's stations spread to the width.
inline void deck(engine::Scene& s, const Course& c) {
  engine::GameObject& g = s.createObject("Deck");
  auto& mesh = g.addComponent<engine::physics::MeshCollider>();
  for (const Station& st : c.line) {
    mesh.vertices.push_back(glm::vec3(st.at - st.right * (0.5 * c.width)));
    mesh.vertices.push_back(glm::vec3(st.at + st.right * (0.5 * c.width)));
  }
  for (std::uint32_t i = 0; i + 1 < c.line.size(); ++i) {
    const std::uint32_t a = 2 * i, b = a + 1, d = a + 2, e = a + 3;
    mesh.indices.insert(mesh.indices.end(), {a, d, b, b, d, e});
  }
}

// One garage jeep built as a level builds it: its drive model alone.
inline engine::GameObject& garageJeep(engine::Scene& s, int index, glm::vec3 at) {
  engine::GameObject& root = s.createObject("Jeep");
  root.transform().setLocalPosition(at);
  content::scenes::addDriveModel(s, root, index);
  return root;
}

// What a run through the stunt showed.
struct Run {
  float entryKmh = 0;     // crossing into the stunt
  float slowestKmh = 1e9f;  // the least speed inside it (the top of a loop)
  float steepestDeg = 0;  // the most the jeep's up axis leaned from the vertical inside it
  float contactShare = 0; // share of the frames inside it with at least three wheels on the deck
  int fewestWheels = 4;
  bool through = false;   // reached the end of the run-out on the deck
  bool upright = false;   // and stood on its wheels there
  float offCentre = 0;    // widest it strayed from the centreline inside the stunt, m
};

// Drives the course from `startKmh` at the start of its run-in, flat out but
// for `capKmh` on the run-in (and through the stunt if `holdThrough`),
// steering for the centreline `lookahead` metres ahead.
inline Run drive(const Course& c, int jeepIndex, float startKmh, float capKmh = 1e9f, bool holdThrough = false,
                 double lookahead = 7.0) {
  engine::physics::PhysicsModule physics;
  kit::TestGame game;
  engine::GameObject* root = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  game.engine().addModule(physics);
  game.engine().scenes().registerScene(0, "Stunt", engine::SimpleSceneBuilder([&](engine::Scene& s) {
    deck(s, c);
    root = &garageJeep(s, jeepIndex, glm::vec3(c.line[8].at) + glm::vec3(0, 0.05f, 0));
    car = root->getComponent<engine::vehicle::VehicleController>();
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  game.seconds(1.0);
  auto* body = root->getComponent<engine::physics::Rigidbody>();
  body->setLinearVelocity(root->transform().forward() * (startKmh / 3.6f));

  Run run;
  std::size_t near = 8;
  int inside = 0, held = 0;
  const double wheelbase = 2.6;
  for (int f = 0; f < 60 * 60; ++f) {
    const glm::dvec3 p(root->transform().position());
    // Progress along the line: the nearest station a little way either side of the last.
    std::size_t best = near;
    double bestD = 1e18;
    for (std::size_t i = near > 5 ? near - 5 : 0; i < std::min(c.line.size(), near + 30); ++i) {
      const double d = glm::length(c.line[i].at - p);
      if (d < bestD) bestD = d, best = i;
    }
    near = best;
    const Station& here = c.line[near];
    const bool inStunt = near >= c.entry && near <= c.exit;
    if (near >= c.entry && run.entryKmh == 0) run.entryKmh = car->currentSpeed();
    if (inStunt) {
      ++inside;
      run.slowestKmh = std::min(run.slowestKmh, car->currentSpeed());
      const float lean = std::acos(std::clamp(root->transform().up().y, -1.0f, 1.0f)) * 180.0f / static_cast<float>(kPi);
      run.steepestDeg = std::max(run.steepestDeg, lean);
      const int wheels = car->wheelsOnGround();
      run.fewestWheels = std::min(run.fewestWheels, wheels);
      held += wheels >= 3 ? 1 : 0;
      run.offCentre = std::max(run.offCentre, static_cast<float>(std::fabs(glm::dot(p - here.at, here.right))));
    }
    if (near + 1 >= c.line.size()) {
      run.through = std::fabs(glm::dot(p - here.at, here.right)) < 0.5 * c.width &&
                    std::fabs(glm::dot(p - here.at, here.up)) < 1.0;
      run.upright = glm::dot(glm::dvec3(root->transform().up()), here.up) > 0.9;
      break;
    }
    if (p.y < -20.0) break;  // fell off
    // Pure pursuit in the jeep's own frame: it works the same on its roof.
    double ahead = 0;
    std::size_t k = near;
    while (k + 1 < c.line.size() && ahead < lookahead) ahead += glm::length(c.line[k + 1].at - c.line[k].at), ++k;
    const glm::dvec3 to = c.line[k].at - p;
    const double lateral = glm::dot(to, glm::dvec3(root->transform().right()));
    const double d2 = std::max(1.0, glm::dot(to, to));
    const double angle = std::atan(2.0 * wheelbase * lateral / d2);
    const double lock = car->steeringLock() * kPi / 180.0;
    // Held to the cap on the run-in, as a driver who knows the stunt's pace would; flat out from its start.
    const float v = car->currentSpeed();
    const bool runIn = near < c.entry || (holdThrough && near <= c.exit);
    const float throttle = !runIn || v < capKmh - 2.0f ? 1.0f : std::clamp((capKmh - v) * 0.5f, 0.0f, 1.0f);
    const float brake = runIn && v > capKmh + 2.0f ? 0.5f : 0.0f;
    car->setInput({.throttle = throttle, .brake = brake, .steer = static_cast<float>(std::clamp(angle / lock, -1.0, 1.0))});
    game.frames(1);
  }
  run.contactShare = inside > 0 ? static_cast<float>(held) / static_cast<float>(inside) : 0.0f;
  return run;
}

}  // namespace stunt
