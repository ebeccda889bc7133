#include "content/track/BigJump.h"

#include <algorithm>
#include <cmath>

#include "content/track/Flight.h"
#include "content/track/PieceChoice.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }
float f(double v) { return static_cast<float>(v); }
double tanDeg(double degrees) {
  const double r = trig::radians(degrees);
  return trig::sin(r) / trig::cos(r);
}
double slopeDeg(double grade) { return trig::degrees(trig::atan(grade)); }

// A flight from the lip (x = 0, y = 0) at a speed and takeoff angle:
// y = x t - a x^2, x horizontal metres from the lip.
struct Flight {
  double t, a, vx;
  Flight(double takeoffDeg, double speed) {
    const double th = trig::radians(takeoffDeg), c = trig::cos(th);
    t = trig::sin(th) / c;
    vx = speed * c;
    a = kGravity / (2.0 * vx * vx);
  }
  double y(double x) const { return x * t - a * x * x; }
  double descent(double x) const { return 2.0 * a * x - t; }  // downward grade at x
};

// The pad's height under the lip's level, at x metres from the lip (past the gap).
double padDepth(const PieceParams& p, double x) {
  const double u = std::clamp(x - p.gap, 0.0, static_cast<double>(p.landingLength));
  const double g0 = tanDeg(p.landingSlopeDeg), g1 = tanDeg(p.hillSlopeDeg);
  const double steep = p.landingSteep, ease = p.landingLength - p.landingSteep;
  const double w = std::min(u, steep);
  double depth = p.drop + g0 * w + (g1 - g0) * w * w / (2.0 * steep);
  if (u > steep) depth += g1 * ((u - steep) - (u - steep) * (u - steep) / (2.0 * ease));
  return depth;
}

}  // namespace

double jumpFall(const PieceParams& p) {
  if (p.landingSteep <= 0.0f) {
    return p.drop - p.kickerRise + tanDeg(p.landingSlopeDeg) * p.landingLength / 2.0;
  }
  return padDepth(p, p.gap + p.landingLength) - kickerRise(p.kickerLength, p.takeoffDeg);
}

double airTime(const PieceParams& p, double speed) {
  if (p.landingSteep <= 0.0f || speed <= 0.0) return 0.0;
  const Flight fl(p.takeoffDeg, speed);
  if (fl.y(p.gap) < -p.drop) return 0.0;  // down in the gap, short of the pad
  const double end = p.gap + p.landingLength;
  double x = p.gap;
  while (x < end && fl.y(x) > -padDepth(p, x)) x += 0.02;
  return x / fl.vx;
}

namespace {

PiecePlan layBigJump(const LevelSpec& row, double takeoff, double air) {
  const double v = row.jumpSpeed;
  // The kicker bends up no tighter than a plain jump's (kMaxKickerCurvature).
  const double kicker = std::ceil(tanDeg(takeoff) / (kKickerEase * kMaxKickerCurvature));

  // The hill bends down like a flight at kBigJumpFastest times the jump
  // speed, `clear` metres under it: every slower flight comes down onto it,
  // the slower the sooner (a flight at speed u meets it where
  // (a_u - a_fast) x^2 = clear) and the steeper. It bends onto the flat
  // from just past where the slowest launch it holds comes down
  // (kBigJumpHeld): every faster flight meets the bend instead, the faster
  // the further along it.
  const Flight nominal(takeoff, kBigJumpNominal * v), fastest(takeoff, kBigJumpFastest * v),
      slow(takeoff, kBigJumpSlowest * v);
  const double xn = nominal.vx * air;
  const double clear = (nominal.a - fastest.a) * xn * xn;
  auto meets = [&](const Flight& fl) { return std::sqrt(clear / (fl.a - fastest.a)); };
  const double gap = std::floor(meets(slow) - kBigJumpLandingRoom);
  const Flight held(takeoff, kBigJumpHeld * kBigJumpNominal * v);
  const double hillEnd = std::ceil(meets(held) + kBigJumpKnollPast);
  auto depth = [&](double x) { return clear - fastest.y(x); };  // the hill under the lip's level
  const double g1 = fastest.descent(hillEnd);

  // The bend onto the flat: at its end the nominal flight's speed, gained
  // down the whole hill, times the bend's curvature g1 / ease stays within
  // kMaxLandingPress. v_end^2 = v_s^2 + g g1 ease, so
  // ease >= v_s^2 g1 / (P - g g1^2), v_s the speed where the bend starts.
  // And it flattens no faster than kMaxBendFlattening, for the launches that
  // come down well along it.
  const double vs2 = nominal.vx * nominal.vx * (1.0 + nominal.t * nominal.t) + 2.0 * kGravity * depth(hillEnd);
  const double room = kMaxLandingPress - kGravity * g1 * g1;
  const double ease = std::ceil(std::max(vs2 * g1 / std::max(room, 1.0), g1 / kMaxBendFlattening));

  PiecePlan plan;
  plan.kind = PieceKind::Jump;
  PieceParams& p = plan.params;
  p.width = f(row.deckWidth + kBigJumpExtraWidth);
  p.kickerLength = f(kicker);
  p.takeoffDeg = f(takeoff);
  p.kickerRise = f(kickerRise(kicker, takeoff));
  p.gap = f(gap);
  p.drop = f(depth(gap));
  p.landingSlopeDeg = f(slopeDeg(fastest.descent(gap)));
  p.hillSlopeDeg = f(slopeDeg(g1));
  p.landingSteep = f(hillEnd - gap);
  p.landingLength = f(hillEnd - gap + ease);
  p.launchSpeed = f(v);
  p.length = p.kickerLength + p.gap + p.landingLength;
  return plan;
}

}  // namespace

PiecePlan drawBigJump(Prng& rng, const LevelSpec& row) {
  const double takeoff = rng.range(kBigJumpTakeoffMin, kBigJumpTakeoffMax);
  double air = rng.range(kBigJumpAirEasy, lerp(kBigJumpAirEasy, kBigJumpAirHard, row.difficulty) + 0.05);
  // A longer flight asks for a longer hill: shorten it until the whole jump fits kMaxBigJumpLength.
  PiecePlan plan = layBigJump(row, takeoff, air);
  while (plan.params.length > kMaxBigJumpLength && air > 1.5) plan = layBigJump(row, takeoff, air -= 0.05);
  return plan;
}

}  // namespace content::track
