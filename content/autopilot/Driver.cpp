#include "content/autopilot/Driver.h"

#include <algorithm>
#include <cmath>

#include "content/track/BigJump.h"
#include "content/track/Flight.h"

namespace content::autopilot {

using track::PieceKind;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGravity = 9.81f;
constexpr float kNoLimit = 100.0f;  // m/s: the jeep's own top speed decides
// Curvature is read as the heading change over this many metres each side.
constexpr float kCurvatureSpan = 3.0f;
// Metres ahead whose lean a curve's speed may count on.
constexpr float kLeanLookAhead = 10.0f;
// The wheels and the pedals answer late: speed and steering look this far ahead in time.
constexpr float kPedalLead = 0.3f;
constexpr float kSteerLead = 0.2f;
// A flight this long (seconds) came off a big jump: the landing wants a
// straight wheel and no brake for a moment longer.
constexpr float kLongFlight = 1.6f;
// Before a big jump's kicker the jeep is held at least at the speed its foot
// asks for over this many metres: the speed controller alone trails its
// target by what the jeep's engine lacks, and a jeep short of the foot's
// speed leaves the lip short of the launch the hill is laid for.
constexpr float kBigJumpRunIn = 40.0f;

float radians(float deg) { return deg * kPi / 180.0f; }
float degrees(float rad) { return rad * 180.0f / kPi; }

float wrapPi(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

float yawOf(glm::vec3 v) { return std::atan2(v.x, v.z); }

bool isJump(PieceKind k) { return k == PieceKind::Jump; }

// The speed at which a jump's flight comes down this far into its landing pad.
float speedLandingAt(const track::PieceParams& p, float reach) {
  float lo = 1.0f, hi = 60.0f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (track::flightRange(p.takeoffDeg, mid, p.drop) < reach)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

int nearestSample(const std::vector<track::Sample>& s, glm::vec3 p, int hint) {
  if (s.empty()) return 0;
  const int n = static_cast<int>(s.size());
  auto search = [&](int from, int to, float& bestD) {
    int best = from;
    for (int i = from; i <= to; ++i) {
      const glm::vec3 d = s[static_cast<std::size_t>(i)].position - p;
      const float dist = d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
      if (dist < bestD) {
        bestD = dist;
        best = i;
      }
    }
    return best;
  };
  // The jeep moves a metre or so a step: a window around the hint keeps the
  // search from jumping to a part of the track that passes nearby. Far from
  // everything in the window (the jeep was put somewhere else), look everywhere.
  float bestD = 1e30f;
  const int best = search(std::clamp(hint - 20, 0, n - 1), std::clamp(hint + 80, 0, n - 1), bestD);
  if (bestD < 15.0f * 15.0f) return best;
  bestD = 1e30f;
  return search(0, n - 1, bestD);
}

float steeringCornering(float grip, float steerGripUse) { return 1.2f * grip * kGravity * steerGripUse; }

void Driver::setSteering(float cornering) {
  if (cornering == limits_.steering) return;
  limits_.steering = cornering;
  planSize_ = 0;  // plan again
}

void Driver::plan(const std::vector<track::Sample>& samples, const std::vector<track::Piece>& pieces,
                  const std::vector<float>* lane) {
  lane_ = lane && lane->size() == samples.size() ? lane : nullptr;
  if (samples_ == &samples && planSize_ == samples.size()) return;
  samples_ = &samples;
  pieces_ = &pieces;
  planSize_ = samples.size();
  index_ = 0;
  const auto& s = samples;
  const int n = static_cast<int>(s.size());
  auto at = [&](int k) -> const track::Sample& { return s[static_cast<std::size_t>(k)]; };
  auto pieceOf = [&](int k) -> const track::Piece& { return pieces[static_cast<std::size_t>(at(k).piece)]; };
  curvature_.assign(s.size(), 0.0f);
  limit_.assign(s.size(), kNoLimit);
  needed_.assign(s.size(), 0.0f);
  allowed_.assign(s.size(), kNoLimit);

  for (int k = 0; k < n; ++k) {
    int a = k, b = k;
    while (a > 0 && at(k).distance - at(a).distance < kCurvatureSpan) --a;
    while (b + 1 < n && at(b).distance - at(k).distance < kCurvatureSpan) ++b;
    const float run = at(b).distance - at(a).distance;
    if (run <= 0.0f) continue;
    const float turn = wrapPi(radians(at(b).yaw - at(a).yaw));
    curvature_[static_cast<std::size_t>(k)] = turn / run;
    const track::Piece& piece = pieceOf(k);
    float limit = kNoLimit;
    // A curve: what the tyres hold, and on a banked deck the share of the jeep's weight the bank leans into it.
    // Leaving a banked turn the lean unwinds while the jeep still turns: it counts on
    // no more lean than the deck keeps for the next few metres, not the lean it has now.
    const float bend = std::abs(turn / run);
    if (bend > 1e-4f) {
      float lean = std::abs(at(k).bank);
      for (int i = k + 1; i < n && at(i).distance - at(k).distance <= kLeanLookAhead; ++i)
        lean = std::min(lean, std::abs(at(i).bank));
      float grip = limits_.lateral + kGravity * std::sin(radians(lean));
      if (limits_.steering > 0.0f) grip = std::min(grip, limits_.steering);
      limit = std::min(limit, std::sqrt(grip / bend));
    }
    // A crest: the nose drops (pitch grows) as the deck rolls over it.
    if (!isJump(piece.kind) && at(a).deck && at(b).deck) {
      const float crest = radians(at(b).pitch - at(a).pitch) / run;
      if (crest > 1e-4f) limit = std::min(limit, std::sqrt(limits_.crest / crest));
    }
    switch (piece.kind) {
      case PieceKind::Plank:
        limit = std::min(limit, limits_.plank);
        break;
      case PieceKind::Bumps: {
        // A trough bends the deck by amplitude * (2 pi / wavelength)^2; too fast
        // through it and the springs bottom out and the bumper digs in.
        const track::PieceParams& p = piece.params;
        const float w = 2.0f * kPi / std::max(p.wavelength, 0.1f);
        const float bend = std::max(p.amplitude * w * w, 1e-3f);
        limit = std::min({limit, limits_.bumps, std::sqrt(limits_.trough / bend)});
        break;
      }
      case PieceKind::Jump: {
        // Fast enough to clear the gap with the margin it was laid out for,
        // never so fast that the flight overshoots the pad.
        const track::PieceParams& p = piece.params;
        bool kicker = true;
        for (int i = piece.firstSample; i <= k && kicker; ++i) kicker = at(i).deck;
        if (p.landingSteep > 0.0f) {
          // A big jump's hill is laid for one launch speed: the air time
          // and the landing hold for it. Down the hill nothing holds the jeep
          // back (braking there would pitch it over); the straight after it is for braking.
          // Up the kicker it slows by the height it still has to climb, so it
          // meets the foot that much faster.
          const float speed = p.launchSpeed * static_cast<float>(track::kBigJumpNominal);
          int lip = piece.firstSample;
          while (lip + 1 <= piece.lastSample && at(lip + 1).deck) ++lip;
          const float climb = std::max(0.0f, at(lip).position.y - at(k).position.y);
          limit = kicker ? std::sqrt(speed * speed + 2.0f * kGravity * climb) : (!at(k).deck ? speed : kNoLimit);
          if (kicker) needed_[static_cast<std::size_t>(k)] = limit;
          break;
        }
        const float longest = speedLandingAt(p, p.gap + 0.7f * p.landingLength);
        const float speed = std::min(p.launchSpeed * limits_.jumpMargin, longest);
        limit = speed;
        // On the kicker itself (the deck before the gap), nothing that follows may slow it below launch speed.
        if (kicker) needed_[static_cast<std::size_t>(k)] = std::min(p.launchSpeed, speed);
        break;
      }
      default:
        break;
    }
    limit_[static_cast<std::size_t>(k)] = limit;
  }

  // The run-in to a big jump's kicker: no slower than its foot.
  for (const track::Piece& piece : pieces) {
    if (piece.kind != PieceKind::Jump || piece.params.landingSteep <= 0.0f) continue;
    const float foot = needed_[static_cast<std::size_t>(piece.firstSample)];
    for (int k = piece.firstSample - 1; k >= 0 && at(piece.firstSample).distance - at(k).distance < kBigJumpRunIn; --k)
      needed_[static_cast<std::size_t>(k)] = std::max(needed_[static_cast<std::size_t>(k)], foot);
  }

  // Braking backwards from every limit; a kicker keeps its launch speed whatever follows the jump.
  allowed_[static_cast<std::size_t>(n - 1)] = limit_[static_cast<std::size_t>(n - 1)];
  for (int k = n - 2; k >= 0; --k) {
    const float d = at(k + 1).distance - at(k).distance;
    const float next = allowed_[static_cast<std::size_t>(k + 1)];
    float v = std::min(limit_[static_cast<std::size_t>(k)], std::sqrt(next * next + 2.0f * limits_.braking * d));
    allowed_[static_cast<std::size_t>(k)] = std::max(v, needed_[static_cast<std::size_t>(k)]);
  }
}

float Driver::allowedSpeed(int k) const {
  return allowed_.empty() ? kNoLimit : allowed_[static_cast<std::size_t>(std::clamp(k, 0, int(allowed_.size()) - 1))];
}
float Driver::stretchLimit(int k) const {
  return limit_.empty() ? kNoLimit : limit_[static_cast<std::size_t>(std::clamp(k, 0, int(limit_.size()) - 1))];
}
float Driver::neededSpeed(int k) const {
  return needed_.empty() ? 0.0f : needed_[static_cast<std::size_t>(std::clamp(k, 0, int(needed_.size()) - 1))];
}

void Driver::locate(glm::vec3 p) {
  const auto& s = *samples_;
  const int n = static_cast<int>(s.size());
  index_ = nearestSample(s, p, index_);
  // The foot point on the segment to the next sample, or from the one before.
  auto project = [&](int i) {
    const glm::vec3 a = s[static_cast<std::size_t>(i)].position, b = s[static_cast<std::size_t>(i + 1)].position;
    const glm::vec2 d{b.x - a.x, b.z - a.z};
    const float len2 = glm::dot(d, d);
    const glm::vec2 r{p.x - a.x, p.z - a.z};
    return len2 > 1e-8f ? glm::dot(r, d) / len2 : 0.0f;
  };
  int i = index_;
  float t = 0.0f;
  if (i + 1 < n && project(i) >= 0.0f) {
    t = std::min(project(i), 1.0f);
  } else if (i > 0) {
    i -= 1;
    t = std::clamp(project(i), 0.0f, 1.0f);
  }
  index_ = i;
  along_ = t;
  const track::Sample& a = s[static_cast<std::size_t>(i)];
  const track::Sample& b = s[static_cast<std::size_t>(std::min(i + 1, n - 1))];
  glm::vec2 d{b.position.x - a.position.x, b.position.z - a.position.z};
  if (glm::dot(d, d) < 1e-8f) d = {std::sin(radians(a.yaw)), std::cos(radians(a.yaw))};
  d = glm::normalize(d);
  const glm::vec2 right{d.y, -d.x};
  offset_ = glm::dot(glm::vec2{p.x - a.position.x, p.z - a.position.z}, right);
}

float Driver::pathYaw() const {
  const auto& s = *samples_;
  const std::size_t i = static_cast<std::size_t>(index_);
  const std::size_t j = std::min(i + 1, s.size() - 1);
  const float a = radians(s[i].yaw);
  return a + along_ * wrapPi(radians(s[j].yaw) - a);
}

float Driver::curvatureAhead(float metres) const {
  const auto& s = *samples_;
  const float to = s[static_cast<std::size_t>(index_)].distance + metres;
  std::size_t k = static_cast<std::size_t>(index_);
  while (k + 1 < s.size() && s[k].distance < to) ++k;
  return curvature_[k];
}

float Driver::along(const std::vector<float>& perSample, float distance) const {
  const auto& s = *samples_;
  std::size_t k = static_cast<std::size_t>(index_);
  while (k + 1 < s.size() && s[k + 1].distance < distance) ++k;
  if (k + 1 >= s.size()) return perSample[k];
  const float span = s[k + 1].distance - s[k].distance;
  const float t = span > 0.0f ? std::clamp((distance - s[k].distance) / span, 0.0f, 1.0f) : 0.0f;
  return perSample[k] + t * (perSample[k + 1] - perSample[k]);
}

float Driver::allowedAt(float distance) const { return along(allowed_, distance); }

float Driver::laneAt(float distance) const { return lane_ ? along(*lane_, distance) : 0.0f; }

float Driver::onGroundSteer(const JeepState& jeep, float v) {
  // Towards the line's heading, with a pull back onto the line that softens
  // with speed, the curve ahead's own steering, and a damper on the turn rate
  // against the one the curve asks for.
  const float heading = wrapPi(pathYaw() - yawOf(jeep.forward));
  const float bend = curvatureAhead(v * kSteerLead);
  const float feedForward = std::atan(jeep.wheelbase * bend);
  // The line to hold is the lane a moment ahead, so the jeep is over before the coins come.
  const track::Sample& here = (*samples_)[static_cast<std::size_t>(index_)];
  const float pull = -std::atan(1.2f * (offset_ - laneAt(here.distance + std::max(4.0f, 0.6f * v))) / (v + 2.0f));
  const float damper = -0.5f * jeep.wheelbase * (jeep.yawRate - v * bend) / std::max(v, 3.0f);
  const float angle = feedForward + heading + pull + damper;
  return std::clamp(degrees(angle) / std::max(jeep.steerLockDeg, 0.5f), -1.0f, 1.0f);
}

engine::vehicle::DriveInput Driver::inTheAir(const JeepState& jeep) const {
  // Wheel straight; the pedals pitch the jeep (gas lifts the nose, the brake
  // drops it) so that it comes down parallel to the deck a moment ahead (over
  // a gap: the landing pad), the rear wheels a touch first. Nose first, the
  // bumper would dig into the deck.
  const auto& s = *samples_;
  const float v = glm::length(glm::vec2(jeep.velocity.x, jeep.velocity.z));
  const float ahead = s[static_cast<std::size_t>(index_)].distance + std::max(2.0f, 0.3f * v);
  std::size_t k = static_cast<std::size_t>(index_);
  while (k + 1 < s.size() && (s[k].distance < ahead || !s[k].deck)) ++k;
  // Over a landing hill the deck just past the gap is far flatter than where
  // the flight comes down: aim for the touchdown instead, found by carrying
  // the flight on until it meets the deck.
  const track::Piece& piece = (*pieces_)[static_cast<std::size_t>(s[static_cast<std::size_t>(index_)].piece)];
  const bool bigJump = piece.kind == PieceKind::Jump && piece.params.landingSteep > 0.0f;
  if (bigJump && v > 1.0f) {
    glm::vec3 p = jeep.position, vel = jeep.velocity;
    const float from = s[static_cast<std::size_t>(index_)].distance;
    for (float t = 0.0f; t < 6.0f; t += 0.05f) {
      p += vel * 0.05f;
      vel.y -= kGravity * 0.05f;
      const float d = from + v * (t + 0.05f);
      std::size_t j = static_cast<std::size_t>(index_);
      while (j + 1 < s.size() && s[j].distance < d) ++j;
      if (s[j].deck && p.y <= s[j].position.y + 0.3f) {
        k = std::max(k, j);
        break;
      }
    }
  }
  // The nose a touch above the deck: the rear wheels first. Onto a steep
  // hill a little more, or the nose, still swinging down, digs in.
  const float want = -radians(s[k].pitch) + radians(1.5f);
  const float nose = std::asin(std::clamp(jeep.forward.y, -1.0f, 1.0f));
  const float u = 5.0f * (want - nose) - 1.2f * jeep.pitchRate;
  engine::vehicle::DriveInput in;
  in.throttle = std::clamp(u, 0.0f, 1.0f);
  in.brake = std::clamp(-u, 0.0f, 1.0f);
  return in;
}

engine::vehicle::DriveInput Driver::decide(const JeepState& jeep) {
  engine::vehicle::DriveInput in;
  if (!samples_ || samples_->size() < 2) return in;
  locate(jeep.position);
  const auto& s = *samples_;
  const track::Sample& here = s[static_cast<std::size_t>(index_)];
  const float v = std::max(0.0f, jeep.speedKmh / 3.6f);

  if (jeep.wheelsOnGround == 0) {
    airborne_ += jeep.dt;
    landed_ = 0.0f;
    lastFlight_ = airborne_;
    if (airborne_ > 0.05f) return inTheAir(jeep);
  } else {
    airborne_ = 0.0f;
    landed_ += jeep.dt;
  }

  // Off the ground the wheel does nothing but spoil the landing; just down
  // from a flight the springs are still working: no sharp steering.
  in.steer = jeep.wheelsOnGround == 0 ? 0.0f : onGroundSteer(jeep, v);
  if (landed_ < (lastFlight_ > kLongFlight ? 0.8f : 0.4f)) in.steer = std::clamp(in.steer, -0.3f, 0.3f);
  // After a long flight the first touch may be a skip: a turn of the wheel
  // then would spin the jeep for the rest of the hop.
  if (lastFlight_ > kLongFlight && landed_ < 0.3f) in.steer = 0.0f;

  // The speed to be at a moment from now, and how fast that target falls or rises here.
  const float lead = std::max(2.0f, v * kPedalLead);
  const float now = here.distance + along_ * (s[std::min(static_cast<std::size_t>(index_) + 1, s.size() - 1)].distance -
                                              here.distance);
  const float target = allowedAt(now + lead);
  const float further = allowedAt(now + lead + 4.0f);
  const float trend = (further * further - target * target) / 8.0f;  // m/s^2 the plan asks for
  const float accel = std::min(trend, 0.0f) + 1.5f * (target - v);
  if (accel > 0.0f) {
    in.throttle = std::clamp(0.15f + accel / 2.5f, 0.0f, 1.0f);
  } else if (accel < -0.8f) {
    in.brake = std::clamp(-accel / jeep.brakeDecel, 0.0f, 1.0f);
  }
  // Down a landing hill after a long flight the springs take the landing
  // first: a brake now would pitch the jeep onto its nose.
  if (lastFlight_ > kLongFlight && landed_ < 0.8f) in.brake = 0.0f;
  // Below what a jump ahead needs: never ease off.
  if (v < neededSpeed(index_)) {
    in.throttle = 1.0f;
    in.brake = 0.0f;
  }
  return in;
}

}  // namespace content::autopilot
