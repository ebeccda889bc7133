#include "content/track/Pieces.h"

#include <algorithm>
#include <cmath>

#include "content/track/Trig.h"

namespace content::track {

namespace {

double tanDeg(double degrees) {
  const double r = trig::radians(degrees);
  return trig::sin(r) / trig::cos(r);
}

// A trapezoid 0 -> 1 -> 0 with linear ends of length a, and its integral.
double ease(double s, double length, double a) {
  if (a <= 0.0) return 1.0;
  return std::clamp(std::min(s, length - s) / a, 0.0, 1.0);
}
double easeIntegral(double s, double length, double a) {
  s = std::clamp(s, 0.0, length);
  if (a <= 0.0) return s;
  if (s <= a) return s * s / (2.0 * a);
  if (s <= length - a) return a / 2.0 + (s - a);
  const double u = length - s;
  return (length - a) - u * u / (2.0 * a);
}

double rampEase(double length) { return std::min(kRampEase, length / 3.0); }

// 0 -> 1 -> 0 like ease(), but each end rounded off (a smoothstep): the lean's
// rate of change starts and stops at 0. A lean that builds up linearly folds
// the deck's edges where it starts and stops, and where one banked turn
// unwinds into another leaning the same way, the two folds meet in a V.
double smoothEase(double s, double length, double a) {
  const double e = ease(s, length, a);
  return e * e * (3.0 - 2.0 * e);
}

ShapePoint turnAt(const PieceParams& p, double s, double easeShare, bool banked) {
  const double length = p.length;
  const double a = easeShare * length;
  const double k = trig::radians(p.turnDeg) / (length - a);  // curvature at full turn
  ShapePoint sp;
  sp.heading = k * easeIntegral(s, length, a);
  if (banked) sp.bank = trig::radians(p.bankDeg) * smoothEase(s, length, a);
  return sp;
}

ShapePoint jumpAt(const PieceParams& p, double s) {
  const double lk = p.kickerLength, gap = p.gap, lp = p.landingLength;
  const double gk = tanDeg(p.takeoffDeg);
  const double ak = kKickerEase * lk;
  const double rise = kickerRise(lk, p.takeoffDeg);
  ShapePoint sp;
  if (s <= lk) {
    sp.grade = gk * std::min(1.0, s / ak);
    sp.height = s <= ak ? gk * s * s / (2.0 * ak) : gk * (ak / 2.0 + (s - ak));
  } else if (s < lk + gap) {
    sp.deck = false;
    sp.grade = -p.drop / gap;
    sp.height = rise - p.drop * (s - lk) / gap;
  } else {
    const double u = std::min(s - lk - gap, static_cast<double>(lp));
    const double top = rise - p.drop;
    const double g0 = tanDeg(p.landingSlopeDeg);
    const double steep = std::clamp(static_cast<double>(p.landingSteep), 0.0, lp - 1.0);
    if (steep <= 0.0) {
      // A plain pad: its grade eases linearly onto the flat over its length.
      sp.grade = -g0 * (1.0 - u / lp);
      sp.height = top - g0 * (u - u * u / (2.0 * lp));
    } else {
      // A landing hill: the grade grows linearly from g0 to g1 (the deck
      // bends down like a flight), then eases linearly onto the flat.
      const double g1 = tanDeg(p.hillSlopeDeg);
      const double ease = lp - steep;
      const double w = std::min(u, steep);
      sp.grade = -(g0 + (g1 - g0) * w / steep);
      sp.height = top - (g0 * w + (g1 - g0) * w * w / (2.0 * steep));
      if (u > steep) {
        const double e = u - steep;
        sp.grade = -g1 * (1.0 - e / ease);
        sp.height -= g1 * (e - e * e / (2.0 * ease));
      }
    }
  }
  return sp;
}

// Interval ends that must fall on frames of their own.
std::vector<double> breakpoints(const PiecePlan& plan) {
  const PieceParams& p = plan.params;
  if (plan.kind == PieceKind::Jump) return {0.0, p.kickerLength, static_cast<double>(p.kickerLength) + p.gap, p.length};
  return {0.0, p.length};
}

}  // namespace

std::string_view pieceName(PieceKind kind) {
  switch (kind) {
    case PieceKind::StartArea:
      return "start area";
    case PieceKind::Straight:
      return "straight";
    case PieceKind::CurveLeft:
      return "curve left";
    case PieceKind::CurveRight:
      return "curve right";
    case PieceKind::BankLeft:
      return "banked turn left";
    case PieceKind::BankRight:
      return "banked turn right";
    case PieceKind::RampUp:
      return "ramp up";
    case PieceKind::RampDown:
      return "ramp down";
    case PieceKind::Jump:
      return "jump";
    case PieceKind::Bumps:
      return "bumps";
    case PieceKind::Plank:
      return "plank";
    case PieceKind::FinishRun:
      return "finish run";
    case PieceKind::RunOff:
      return "run-off";
    case PieceKind::SplitLine:
      return "split line";
  }
  return "?";
}

double kickerRise(double length, double takeoffDeg) {
  return tanDeg(takeoffDeg) * (length - kKickerEase * length / 2.0);
}

double turnLength(double radius, double turnDeg, bool banked) {
  return std::abs(trig::radians(turnDeg)) * radius / (1.0 - (banked ? kBankEase : kCurveEase));
}

double rampRise(double length, double slopeDeg) { return tanDeg(slopeDeg) * (length - rampEase(length)); }

ShapePoint shapeAt(const PiecePlan& plan, double s) {
  const PieceParams& p = plan.params;
  switch (plan.kind) {
    case PieceKind::CurveLeft:
    case PieceKind::CurveRight:
      return turnAt(p, s, kCurveEase, false);
    case PieceKind::BankLeft:
    case PieceKind::BankRight:
      return turnAt(p, s, kBankEase, true);
    case PieceKind::RampUp:
    case PieceKind::RampDown: {
      const double a = rampEase(p.length);
      const double g = tanDeg(p.slopeDeg);
      ShapePoint sp;
      sp.grade = g * ease(s, p.length, a);
      sp.height = g * easeIntegral(s, p.length, a);
      return sp;
    }
    case PieceKind::Jump:
      return jumpAt(p, s);
    case PieceKind::Plank:
    case PieceKind::SplitLine: {
      ShapePoint sp;
      if (p.turnDeg != 0.0f && p.length > 0.0f) {
        const double u = std::clamp(s / p.length, 0.0, 1.0);
        const double swing = (1.0 - trig::cos(4.0 * trig::kPi * u)) / 2.0;
        sp.heading = trig::radians(p.turnDeg) * (u < 0.5 ? swing : -swing);
      }
      return sp;
    }
    case PieceKind::Bumps: {
      const double w = 2.0 * trig::kPi / p.wavelength;
      ShapePoint sp;
      sp.height = p.amplitude * (1.0 - trig::cos(w * s));
      sp.grade = p.amplitude * w * trig::sin(w * s);
      return sp;
    }
    default:
      return {};
  }
}

std::vector<Frame> layFrames(const PiecePlan& plan, const Frame& start) {
  // Heading is integrated in short sub-steps between frames; the sub-step
  // count is fixed so the same plan always lands on the same point.
  constexpr int kSubSteps = 4;
  const std::vector<double> stops = breakpoints(plan);
  std::vector<Frame> frames;
  frames.reserve(static_cast<std::size_t>(plan.params.length) + 4);

  auto frameAt = [&](double s, glm::dvec3 xz, double distance) {
    const ShapePoint sp = shapeAt(plan, s);
    Frame f;
    f.position = {xz.x, start.position.y + sp.height, xz.z};
    f.yaw = start.yaw + sp.heading;
    f.pitch = -trig::atan(sp.grade);
    f.bank = sp.bank;
    f.width = plan.params.width;
    f.distance = distance;
    f.deck = sp.deck;
    return f;
  };

  glm::dvec3 xz = start.position;
  frames.push_back(frameAt(0.0, xz, start.distance));
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const double a = stops[i], b = stops[i + 1];
    // Bumps get twice the frames: a metre apart a short wave would be a polygon.
    // A landing hill falls up to 45 degrees: closer frames keep them about a metre apart along it.
    const bool hill = plan.kind == PieceKind::Jump && plan.params.landingSteep > 0.0f && i + 2 == stops.size();
    const double spacing = plan.kind == PieceKind::Bumps ? 0.5 : hill ? 0.7 : 1.0;
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a) / spacing - 1e-9)));
    for (int k = 1; k <= steps; ++k) {
      const double s0 = a + (b - a) * (k - 1) / steps;
      const double s1 = k == steps ? b : a + (b - a) * k / steps;
      const double h = (s1 - s0) / kSubSteps;
      for (int j = 0; j < kSubSteps; ++j) {
        const double heading = start.yaw + shapeAt(plan, s0 + (j + 0.5) * h).heading;
        xz += levelForward(heading) * h;
      }
      const Frame& prev = frames.back();
      Frame f = frameAt(s1, xz, 0.0);
      f.distance = prev.distance + glm::length(f.position - prev.position);
      frames.push_back(f);
    }
  }
  return frames;
}

}  // namespace content::track
