#include "content/track/PieceChoice.h"

#include <algorithm>
#include <cmath>

#include "content/track/Flight.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

constexpr double kMaxTurnLength = 120.0;  // longer turns would crowd the save points out
constexpr double kMaxCurveRadius = 80.0;
constexpr double kMaxBankedRadius = 60.0;
constexpr double kMaxBumpsLength = 60.0;

double lerp(double a, double b, double t) { return a + (b - a) * t; }
float f(double v) { return static_cast<float>(v); }

PiecePlan turn(Prng& rng, const LevelSpec& row, const PieceSite& site, bool banked) {
  // Lean towards turning back to the middle of the allowed headings.
  const double pRight = std::clamp(0.5 - 0.3 * site.headingDeg / kHeadingLimitDeg, 0.1, 0.9);
  int dir = rng.chance(pRight) ? 1 : -1;
  const double minTurn = banked ? 35.0 : 20.0;
  auto room = [&](int d) { return kHeadingLimitDeg - d * site.headingDeg; };
  if (room(dir) < minTurn) dir = -dir;
  const double maxTurn = std::min(90.0, room(dir));

  double radius = banked ? rng.range(std::max(25.0, row.minCurveRadius - 5.0), kMaxBankedRadius)
                         : rng.range(row.minCurveRadius, kMaxCurveRadius);
  double turnDeg = rng.range(minTurn, std::max(minTurn, maxTurn));
  double length = turnLength(radius, turnDeg, banked);
  // The lean is drawn from the upper half of what the level allows, so hard
  // levels bring walls rather than the odd gentle one. It builds up and
  // unwinds no faster than kMaxBankRate, so a steep one asks for a long
  // sweep: a wider, longer turn, as far as the headings and the radius allow.
  const double lean = banked ? rng.range(std::max(8.0, 0.5 * row.maxBankDeg), std::max(8.0, row.maxBankDeg)) : 0.0;
  const double sweep = std::min(kBankEasePeak * lean / (kMaxBankRate * kBankEase), kMaxTurnLength);
  if (banked && length < sweep) {
    turnDeg = std::min(maxTurn, turnDeg * sweep / length);
    length = turnLength(radius, turnDeg, banked);
    if (length < sweep) {
      radius = std::min(kMaxBankedRadius, radius * sweep / length);
      length = turnLength(radius, turnDeg, banked);
    }
  }
  if (length > kMaxTurnLength) {
    turnDeg *= kMaxTurnLength / length;
    length = kMaxTurnLength;
  }
  PiecePlan plan;
  plan.kind = banked ? (dir > 0 ? PieceKind::BankRight : PieceKind::BankLeft)
                     : (dir > 0 ? PieceKind::CurveRight : PieceKind::CurveLeft);
  plan.params.length = f(length);
  plan.params.width = f(row.deckWidth);
  plan.params.turnDeg = f(dir * turnDeg);
  plan.params.radius = f(length * (1.0 - (banked ? kBankEase : kCurveEase)) / trig::radians(turnDeg));
  // Into the turn: a right turn lowers the right edge, which is a negative roll.
  if (banked) plan.params.bankDeg = f(-dir * std::max(8.0, std::min(lean, kMaxBankRate * kBankEase * length / kBankEasePeak)));
  return plan;
}

PiecePlan dropOntoLowerDeck(Prng& rng, const LevelSpec& row) {
  const double rise = rng.range(0.6, 1.0);
  const double shortest = std::sqrt(rise / ((1.0 - kKickerEase / 2.0) * kKickerEase * kMaxKickerCurvature));
  const double kicker = std::ceil(rng.range(std::max(8.0, shortest), std::max(10.0, shortest)));
  const double takeoff = trig::degrees(trig::atan(rise / (kicker * (1.0 - kKickerEase / 2.0))));
  const double fall = rng.range(2.5, lerp(3.0, kMaxDrop, row.difficulty));
  const double range = flightRange(takeoff, row.jumpSpeed, fall);
  double gap = std::min(rng.range(8.0, std::max(8.0, row.maxGap + 2.0)), std::floor(10.0 * range / kJumpMargin) / 10.0 - 0.1);
  gap = std::round(gap * 10.0) / 10.0;
  // Where the flight comes down to the pad's height it falls this steeply;
  // the pad starts a little flatter, so the rear wheels touch first.
  const double theta = trig::radians(takeoff), c = trig::cos(theta);
  const double vx = row.jumpSpeed * c;
  const double descent = trig::degrees(trig::atan(kGravity * range / (vx * vx) - trig::sin(theta) / c));
  PiecePlan plan;
  plan.kind = PieceKind::Jump;
  PieceParams& p = plan.params;
  p.width = f(row.deckWidth);
  p.kickerLength = f(kicker);
  p.takeoffDeg = f(takeoff);
  p.kickerRise = f(kickerRise(p.kickerLength, p.takeoffDeg));
  p.gap = f(gap);
  p.drop = f(fall);
  p.landingLength = f(std::round(std::clamp(1.25 * range - gap + 10.0, 18.0, 34.0)));
  p.landingSlopeDeg = f(std::clamp(descent - 8.0, 8.0, 22.0));
  p.launchSpeed = f(row.jumpSpeed);
  p.length = p.kickerLength + p.gap + p.landingLength;
  return plan;
}

}  // namespace

PiecePlan straightPlan(double length, double width, PieceKind kind) {
  PiecePlan plan;
  plan.kind = kind;
  plan.params.length = f(length);
  plan.params.width = f(width);
  return plan;
}

PiecePlan drawStraight(Prng& rng, const LevelSpec& row, double minLength, double maxLength) {
  return straightPlan(std::round(rng.range(minLength, maxLength)), row.deckWidth);
}

PiecePlan drawCurve(Prng& rng, const LevelSpec& row, const PieceSite& site) { return turn(rng, row, site, false); }

PiecePlan drawBankedTurn(Prng& rng, const LevelSpec& row, const PieceSite& site) { return turn(rng, row, site, true); }

PiecePlan drawRamp(Prng& rng, const LevelSpec& row, const PieceSite& site, double targetHeight) {
  const bool up = site.height < targetHeight;
  // The first level's ramp is a small one; later ramps are longer.
  const double maxLength = row.level == kFirstLevel ? 28.0 : 45.0;
  const double slope = rng.range(std::max(4.0, 0.6 * row.maxSlopeDeg), row.maxSlopeDeg);
  const double length = std::round(rng.range(20.0, maxLength));
  PiecePlan plan;
  plan.kind = up ? PieceKind::RampUp : PieceKind::RampDown;
  plan.params.length = f(length);
  plan.params.width = f(row.deckWidth);
  plan.params.slopeDeg = f(up ? slope : -slope);
  return plan;
}

PiecePlan drawJump(Prng& rng, const LevelSpec& row) {
  if (row.dropShare > 0.0 && rng.chance(row.dropShare)) return dropOntoLowerDeck(rng, row);
  const double d = row.difficulty;
  double kicker = 0, takeoff = 0, drop = 0, gap = 0, range = 0;
  for (int attempt = 0;; ++attempt) {
    const double rise = rng.range(1.0, lerp(1.4, 2.0, d));
    // The sag's curvature is tan(takeoff) / (ease * kicker) = rise / ((1 - ease / 2) * ease * kicker^2).
    const double shortest = std::sqrt(rise / ((1.0 - kKickerEase / 2.0) * kKickerEase * kMaxKickerCurvature));
    kicker = std::ceil(rng.range(std::max(8.0, shortest), std::max(12.0, shortest)));
    takeoff = trig::degrees(trig::atan(rise / (kicker * (1.0 - kKickerEase / 2.0))));
    drop = rng.range(0.5, lerp(1.0, 2.0, d));
    gap = rng.range(5.0, std::max(5.0, row.maxGap));
    range = flightRange(takeoff, row.jumpSpeed, drop);
    // Shorten a gap the flight would not clear with margin.
    gap = std::min(gap, std::floor(10.0 * range / kJumpMargin) / 10.0 - 0.1);
    if (gap >= 5.0) break;
    if (attempt >= 6) {  // the steepest, deepest kicker always clears 5 m
      kicker = 12.0;
      takeoff = trig::degrees(trig::atan(2.0 / (kicker * (1.0 - kKickerEase / 2.0))));
      drop = 2.0;
      gap = 5.0;
      range = flightRange(takeoff, row.jumpSpeed, drop);
      break;
    }
  }
  gap = std::round(gap * 10.0) / 10.0;
  PiecePlan plan;
  plan.kind = PieceKind::Jump;
  PieceParams& p = plan.params;
  p.width = f(row.deckWidth);
  p.kickerLength = f(kicker);
  p.takeoffDeg = f(takeoff);
  p.kickerRise = f(kickerRise(p.kickerLength, p.takeoffDeg));
  p.gap = f(gap);
  p.drop = f(drop);
  // Long enough to land on even a little past the expected touchdown.
  p.landingLength = f(std::round(std::clamp(range - gap + 8.0, 14.0, 30.0)));
  p.landingSlopeDeg = f(rng.range(6.0, 10.0));
  p.launchSpeed = f(row.jumpSpeed);
  p.length = p.kickerLength + p.gap + p.landingLength;
  return plan;
}

PiecePlan drawBumps(Prng& rng, const LevelSpec& row) {
  const double amplitude = rng.range(0.3, std::max(0.3, row.maxBumpAmplitude));
  // The curvature at a trough is amplitude * (2 pi / wavelength)^2.
  const double minWave = 2.0 * trig::kPi * std::sqrt(amplitude / kMaxBumpCurvature);
  const double wavelength = rng.range(minWave, minWave + 4.0);
  // Longer waves come fewer to a piece, so bumps stay about as long as they were.
  const int waves = std::min(rng.intRange(3, 4 + static_cast<int>(std::lround(2.0 * row.difficulty))),
                             std::max(2, static_cast<int>(kMaxBumpsLength / wavelength)));
  PiecePlan plan;
  plan.kind = PieceKind::Bumps;
  plan.params.width = f(row.deckWidth);
  plan.params.amplitude = f(amplitude);
  plan.params.wavelength = f(wavelength);
  plan.params.length = f(waves * static_cast<double>(plan.params.wavelength));
  return plan;
}

PiecePlan drawPlank(Prng& rng, const LevelSpec& row) {
  const double width = std::clamp(row.plankWidth + rng.range(-0.3, 0.3), 3.5, 5.0);
  if (rng.chance(row.chicaneShare)) {
    // A chicane: the plank swerves out to one side and back onto its line,
    // tight enough that the jeep must slow down and steer on a narrow deck.
    // Long enough to stray at least kMinChicaneStray off the line.
    const double swerve = rng.range(std::min(10.0, row.maxChicaneDeg), row.maxChicaneDeg);
    const double shortest = std::max(kMinChicaneLength, std::ceil(4.0 * kMinChicaneStray / trig::radians(swerve)));
    const double length = std::round(rng.range(shortest, std::max(shortest, 40.0)));
    PiecePlan plan = straightPlan(length, std::round(width * 10.0) / 10.0, PieceKind::Plank);
    plan.params.turnDeg = f(rng.chance(0.5) ? swerve : -swerve);
    return plan;
  }
  const double length = std::round(rng.range(15.0, lerp(22.0, 40.0, row.difficulty)));
  return straightPlan(length, std::round(width * 10.0) / 10.0, PieceKind::Plank);
}

}  // namespace content::track
