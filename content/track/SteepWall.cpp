#include "content/track/SteepWall.h"

#include <algorithm>
#include <cmath>

#include "content/track/PieceChoice.h"
#include "content/track/Trig.h"

namespace content::track {

bool steepenIntoWall(PiecePlan& plan, Prng& own, const LevelSpec& row) {
  // Both draws every time, whatever becomes of them, so one turn's fate never
  // shifts the next one's.
  const double roll = own.uniform();
  double lean = own.range(kWallMinDeg, kWallMaxDeg);
  if (row.level < kFirstWallLevel) return false;
  if (plan.kind != PieceKind::BankLeft && plan.kind != PieceKind::BankRight) return false;
  const double span = std::max(1, kLastLevel - kFirstWallLevel);
  const double share = kWallShareEasy + (kWallShareHard - kWallShareEasy) * (row.level - kFirstWallLevel) / span;
  if (roll >= share) return false;
  PieceParams& p = plan.params;
  const double turn = std::abs(p.turnDeg);
  if (turn < kWallMinTurnDeg) return false;
  // The sweep the lean needs, the way the banked turns measure theirs; a
  // wall that would need more than the longest leans a little less.
  lean = std::min(lean, kMaxBankRate * kBankEase * kMaxWallLength / kBankEasePeak);
  const double sweep = kBankEasePeak * lean / (kMaxBankRate * kBankEase);
  const double length = std::max(static_cast<double>(p.length), sweep);
  const double radius = length * (1.0 - kBankEase) / trig::radians(turn);
  if (radius > kMaxWallRadius) return false;
  p.length = static_cast<float>(length);
  p.radius = static_cast<float>(radius);
  // Into the turn, as the banked turns lean: a right turn lowers the right edge.
  p.bankDeg = static_cast<float>(p.turnDeg > 0.0f ? -lean : lean);
  return true;
}

bool isWall(const PieceParams& p) { return std::abs(p.bankDeg) >= kWallMinDeg - 1e-3; }

}  // namespace content::track
