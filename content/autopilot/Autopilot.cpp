#include "content/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"

namespace content::autopilot {

using track::PieceKind;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLateralGrip = 6.5f;  // m/s^2 the autopilot allows itself in a curve
constexpr float kBrakingRate = 5.0f;  // m/s^2 it plans to slow down with
constexpr float kNoLimit = 400.0f;    // km/h: the jeep's own top speed decides

float wrapDegrees(float d) {
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

float yawOf(glm::vec3 v) { return std::atan2(v.x, v.z) * 180.0f / kPi; }

}  // namespace

const TrackPath* Autopilot::activePath() const {
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* levels = gm ? gm->levels.get() : nullptr;
  if (!levels) return nullptr;
  for (std::size_t i = 0; i < levels->childCount(); ++i)
    if (engine::GameObject* t = levels->child(i); t->activeSelf())
      if (auto* p = t->getComponent<TrackPath>()) return p;
  return nullptr;
}

float Autopilot::targetSpeedAt(const TrackPath& path, int k) const {
  const auto& s = path.samples;
  const int n = static_cast<int>(s.size());
  if (n < 3) return kNoLimit;
  k = std::clamp(k, 0, n - 1);
  const track::Piece& piece = path.pieces[static_cast<std::size_t>(s[static_cast<std::size_t>(k)].piece)];
  switch (piece.kind) {
    case PieceKind::Jump:
      // Never slower than the launch speed the gap was laid out for, with a margin.
      return std::max(piece.params.launchSpeed * 3.6f * 1.12f, 50.0f);
    case PieceKind::Plank:
      return 55.0f;
    case PieceKind::Bumps:
      return 50.0f;
    default:
      break;
  }
  // The curve's radius from the heading change over a few metres each side.
  const int a = std::max(0, k - 4), b = std::min(n - 1, k + 4);
  const float turn = std::abs(wrapDegrees(s[static_cast<std::size_t>(b)].yaw - s[static_cast<std::size_t>(a)].yaw)) *
                     kPi / 180.0f;
  const float run = s[static_cast<std::size_t>(b)].distance - s[static_cast<std::size_t>(a)].distance;
  if (turn < 1e-3f || run <= 0.0f) return kNoLimit;
  const float radius = run / turn;
  const bool banked = piece.kind == PieceKind::BankLeft || piece.kind == PieceKind::BankRight;
  return std::sqrt((banked ? 1.35f : 1.0f) * kLateralGrip * radius) * 3.6f;
}

engine::vehicle::DriveInput Autopilot::decide(const TrackPath& path, glm::vec3 pos, glm::vec3 fwd, float speedKmh) {
  engine::vehicle::DriveInput in;
  const auto& s = path.samples;
  if (s.empty()) return in;
  index_ = path.nearest(pos, index_);
  const int n = static_cast<int>(s.size());
  const float here = s[static_cast<std::size_t>(index_)].distance;
  const float v = std::max(0.0f, speedKmh) / 3.6f;

  // Steer for a point ahead on the line; further ahead the faster we go.
  const float look = std::clamp(4.0f + v * 0.5f, 6.0f, 22.0f);
  int j = index_;
  while (j + 1 < n && s[static_cast<std::size_t>(j)].distance < here + look) ++j;
  const glm::vec3 toTarget = s[static_cast<std::size_t>(j)].position - pos;
  const float delta = wrapDegrees(yawOf(toTarget) - yawOf(fwd));
  in.steer = std::clamp(delta / 22.0f, -1.0f, 1.0f);

  // The slowest speed any stretch within braking reach asks for, eased by the distance to it.
  const float horizon = v * v / (2.0f * kBrakingRate) + 25.0f;
  float allowed = kNoLimit;
  float needed = 0.0f;
  for (int k = index_; k < n && s[static_cast<std::size_t>(k)].distance < here + horizon; k += 2) {
    const float target = targetSpeedAt(path, k) / 3.6f;
    const float d = s[static_cast<std::size_t>(k)].distance - here;
    allowed = std::min(allowed, std::sqrt(target * target + 2.0f * kBrakingRate * d) * 3.6f);
    const auto& piece = path.pieces[static_cast<std::size_t>(s[static_cast<std::size_t>(k)].piece)];
    if (piece.kind == PieceKind::Jump && d < 80.0f) needed = std::max(needed, targetSpeedAt(path, k));
  }
  const float want = std::max(std::min(allowed, kNoLimit), needed);
  const float err = want - speedKmh;
  if (err > 2.0f) {
    in.throttle = std::clamp(err / 10.0f, 0.35f, 1.0f);
  } else if (err < -4.0f) {
    in.brake = std::clamp(-err / 15.0f, 0.25f, 1.0f);
  } else {
    in.throttle = 0.25f;
  }
  return in;
}

void Autopilot::FixedUpdate() {
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* jeep = gm ? gm->veh.get() : nullptr;
  auto* car = jeep ? jeep->getComponent<engine::vehicle::VehicleController>() : nullptr;
  if (!car) return;
  if (!driving || game::triggercomplete::finsihed) {
    car->setInput({});
    return;
  }
  const TrackPath* path = activePath();
  if (!path) return;
  const float dt = engine().clock().fixedDeltaTime();
  engine::vehicle::DriveInput in = decide(*path, jeep->transform().position(), jeep->transform().forward(),
                                          car->forwardSpeed());
  // Stuck against something: back off a little, steering the other way, then try again.
  if (reverseFor_ > 0.0f) {
    reverseFor_ -= dt;
    in.throttle = 0.0f;
    in.brake = 1.0f;
    in.steer = -in.steer;
  } else if (car->currentSpeed() < 2.0f && in.throttle > 0.0f) {
    stuckFor_ += dt;
    if (stuckFor_ > 2.5f) {
      reverseFor_ = 1.5f;
      stuckFor_ = 0.0f;
    }
  } else {
    stuckFor_ = 0.0f;
  }
  car->setInput(in);
  noteExcursion(*path, jeep->transform().position());
}

void Autopilot::noteExcursion(const TrackPath& path, glm::vec3 pos) {
  const track::Sample& at = path.samples[static_cast<std::size_t>(index_)];
  const glm::vec3 right{std::cos(at.yaw * kPi / 180.0f), 0.0f, -std::sin(at.yaw * kPi / 180.0f)};
  const float offset = glm::dot(pos - at.position, right);
  const bool off = std::abs(offset) > at.width * 0.5f + 0.5f || pos.y < at.position.y - 3.0f;
  if (off && !offTrack_) {
    const track::Piece& piece = path.pieces[static_cast<std::size_t>(at.piece)];
    engine().log().write("autopilot: left the track at " + std::to_string(static_cast<int>(at.distance)) + " m (" +
                         std::string(track::pieceName(piece.kind)) + "), " + std::to_string(offset) + " m aside, " +
                         std::to_string(pos.y - at.position.y) + " m up");
  }
  offTrack_ = off;
}

bool Autopilot::pressIfShown(const char* path) {
  engine::Scene* scene = engine().scenes().activeScene();
  engine::GameObject* g = scene ? scene->find(path) : nullptr;
  if (!g || !g->activeInHierarchy()) return false;
  auto* rt = g->getComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  const glm::vec2 c = rt->screenRect().center();
  engine().input().queuePointer({engine::PointerEvent::Type::Down, 0, c, true});
  engine().input().queuePointer({engine::PointerEvent::Type::Up, 0, c, true});
  return true;
}

void Autopilot::Update() {
  if (!driving) return;
  // A player closes the first-run help with its start button, and leaves the rate prompt for later.
  if (!pressIfShown("Canvas/HelpPanel/Box/Start")) pressIfShown("Canvas/RateUs/Box/later");
}

void Autopilot::OnDisable() {
  if (game::ZuGameManager* gm = game::ZuGameManager::instance.get())
    if (engine::GameObject* jeep = gm->veh.get())
      if (auto* car = jeep->getComponent<engine::vehicle::VehicleController>()) car->setInput({});
}

}  // namespace content::autopilot
