#include "content/track/Generator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/track/BigJump.h"
#include "content/track/SteepWall.h"
#include "content/track/Clearance.h"
#include "content/track/FailureZones.h"
#include "content/track/Markers.h"
#include "content/track/PieceChoice.h"
#include "content/track/Pieces.h"
#include "content/track/Prng.h"
#include "content/track/SlabMesh.h"
#include "content/track/SplitLine.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

// Give up on a choice after this many failed draws and lay a short straight;
// after more, take the last piece back off.
constexpr int kFailuresBeforeShortStraight = 6;
constexpr int kFailuresBeforeBacktrack = 12;
// An agenda piece that failed this often is left out.
constexpr int kMaxDeferrals = 10;
// Or, a big jump, tried again this much further on, up to kBigJumpRetries times.
constexpr double kBigJumpPostpone = 150.0;
constexpr int kBigJumpRetries = 2;
// A split line takes a wide swath of ground beside the track: tried in more places.
constexpr int kSplitRetries = 6;
static_assert(kJumpRunUp + kMaxBigJumpLength + kSavePointAt <= kMaxSaveGap,
              "a save point must fit after the run-up and the longest big jump");
// Every track is grown within this many steps; past it the finish goes on as is.
constexpr int kMaxSteps = 6000;
// Growing this much past the longest the track has been counts as progress.
constexpr double kProgress = 30.0;
// A save point's straight, and a save point laid early because the next piece is long.
constexpr double kSaveStraightMin = 26.0, kSaveStraightMax = 36.0;
constexpr double kEarlySaveAfter = 130.0;
// Left before the finish run, most special pieces still fit.
constexpr double kRoomForSpecial = 60.0;
constexpr std::uint64_t kMarkerSalt = 0x4D41524B45525321ull;
constexpr std::uint64_t kBigJumpSalt = 0x4249474A554D5053ull;
constexpr std::uint64_t kWallSalt = 0x535445455057414Cull;
constexpr std::uint64_t kSplitSalt = 0x53504C49544C494Eull;

enum class Special { Banked, Ramp, Jump, BigJump, Bumps, Plank, SplitLine };

struct AgendaItem {
  Special kind;
  double due;  // distance along the track at which it is laid
  bool placed = false;
  bool dropped = false;
  int deferrals = 0;
  int turnedAt = 0;  // deferrals when a turn was laid to find it room
  int postponed = 0;  // times a big jump was tried again further on
};

// The special pieces of the level, shuffled, due at even spacing along the track.
std::vector<AgendaItem> makeAgenda(const LevelSpec& row, Prng& rng, double from, double to) {
  std::vector<Special> kinds;
  auto add = [&](Special k, int n) { kinds.insert(kinds.end(), static_cast<std::size_t>(std::max(n, 0)), k); };
  add(Special::Banked, row.counts.bankedTurns);
  add(Special::Ramp, row.counts.ramps);
  add(Special::Jump, row.counts.jumps);
  add(Special::Bumps, row.counts.bumps);
  add(Special::Plank, row.counts.planks);
  for (int i = static_cast<int>(kinds.size()) - 1; i > 0; --i)
    std::swap(kinds[static_cast<std::size_t>(i)], kinds[static_cast<std::size_t>(rng.intRange(0, i))]);
  std::vector<AgendaItem> items;
  const double step = kinds.empty() ? 0.0 : (to - from) / static_cast<double>(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) items.push_back({kinds[i], from + (i + 0.5) * step});
  // Big jumps go in among them from a random stream of their own, each due
  // with the piece it goes before, so the rest of the agenda keeps its draws
  // and its spacing (the track up to the first one is the one it was before
  // there were big jumps). They take a climb and a long run-up: in the
  // middle third of the agenda, spread over it.
  Prng own = rng.fork(kBigJumpSalt);
  const int n = static_cast<int>(items.size()), big = std::max(row.counts.bigJumps, 0);
  for (int k = 0; k < big && n > 0; ++k) {
    const int lo = n / 3 + (k * n) / (3 * big), hi = std::max(lo, n / 3 + ((k + 1) * n) / (3 * big) - 1);
    const int at = std::clamp(own.intRange(lo, hi) + k, 0, static_cast<int>(items.size()) - 1);
    const double due = items[static_cast<std::size_t>(at)].due;
    items.insert(items.begin() + at, AgendaItem{Special::BigJump, due});
  }
  // Split lines likewise, from a stream of their own, in the second half.
  Prng split = rng.fork(kSplitSalt);
  const int splits = splitLinesOf(row.level), m = static_cast<int>(items.size());
  for (int k = 0; k < splits && m > 0; ++k) {
    const int lo = m / 2 + (k * m) / (2 * splits), hi = std::max(lo, m / 2 + ((k + 1) * m) / (2 * splits) - 1);
    const int at = std::clamp(split.intRange(lo, hi) + k, 0, static_cast<int>(items.size()) - 1);
    items.insert(items.begin() + at, AgendaItem{Special::SplitLine, items[static_cast<std::size_t>(at)].due});
  }
  return items;
}

// Metres along the track a piece lays: its length, or down a big jump's
// steep hill, the longer way along the slope.
double alongTrack(const PiecePlan& plan) {
  if (!isBigJump(plan)) return plan.params.length;
  const std::vector<Frame> frames = layFrames(plan, Frame{});
  return frames.back().distance - frames.front().distance;
}

struct Placed {
  PiecePlan plan;
  std::vector<Frame> frames;
  std::vector<Frame> branch;  // a split line's plank, beside the frames
  int agendaItem = -1;
  bool save = false;
};

// The pieces laid so far, with what they promise the checks.
class Chain {
 public:
  explicit Chain(const LevelSpec& row) {
    Frame start;
    start.position = {0.0, row.startHeight, 0.0};
    start.width = row.deckWidth;
    add(straightPlan(kStartAreaLength, row.deckWidth, PieceKind::StartArea), start, -1, false);
  }

  const Frame& end() const { return pieces_.back().frames.back(); }
  double distance() const { return end().distance; }
  PieceKind lastKind() const { return pieces_.back().plan.kind; }
  std::size_t size() const { return pieces_.size(); }
  const std::vector<Placed>& pieces() const { return pieces_; }

  // Metres of straight deck the chain ends with.
  double straightRun() const {
    double run = 0.0;
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
      const PieceKind k = it->plan.kind;
      if (k != PieceKind::Straight && k != PieceKind::StartArea) break;
      run += it->plan.params.length;
    }
    return run;
  }

  // Metres of straight still owed after a big jump the chain ends with (its straights included), 0 if none.
  double bigJumpRunOutLeft() const {
    double run = 0.0;
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
      if (isBigJump(it->plan)) return std::max(0.0, kBigJumpRunOut - run);
      if (it->plan.kind != PieceKind::Straight) return 0.0;
      run += it->plan.params.length;
    }
    return 0.0;
  }

  bool hasSave() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Placed& p) { return p.save; });
  }
  // Where the jeep would revive now: the last save point, or the start.
  double lastSave() const {
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
      if (it->save) return it->frames.front().distance + kSavePointAt;
    return kStartMarkerAt;
  }

  // Lays the piece if it keeps within heights, headings and clear of the track.
  bool tryAdd(const PiecePlan& plan, int agendaItem, bool save) {
    std::vector<Frame> frames = layFrames(plan, end());
    if (!fits(frames)) return false;
    // A split line's plank keeps clear of the rest of the track as its safe line does.
    std::vector<Frame> branch = isSplitLine(plan) ? plankFrames(plan, frames) : std::vector<Frame>{};
    if (!branch.empty() && !clearance_.clear(branch)) return false;
    clearance_.add(frames);
    if (!branch.empty()) clearance_.add(branch);
    pieces_.push_back({plan, std::move(frames), std::move(branch), agendaItem, save});
    return true;
  }
  // Lays it unchecked: only when the step budget has run out.
  void force(const PiecePlan& plan) { add(plan, end(), -1, false); }

  Placed pop() {
    Placed p = std::move(pieces_.back());
    pieces_.pop_back();
    clearance_.pop();
    if (!p.branch.empty()) clearance_.pop();
    return p;
  }

 private:
  void add(const PiecePlan& plan, const Frame& from, int agendaItem, bool save) {
    std::vector<Frame> frames = layFrames(plan, from);
    clearance_.add(frames);
    pieces_.push_back({plan, std::move(frames), {}, agendaItem, save});
  }

  bool fits(const std::vector<Frame>& frames) const {
    for (const Frame& f : frames)
      if (f.position.y < kMinDeckHeight + 1.0 || f.position.y > kMaxDeckHeight - 1.0) return false;
    if (std::abs(trig::degrees(frames.back().yaw)) > kHeadingLimitDeg + 0.5) return false;
    return clearance_.clear(frames);
  }

  std::vector<Placed> pieces_;
  ClearanceMap clearance_;
};

struct Choice {
  PiecePlan plan;
  int item = -1;
  bool save = false;
};

class Grower {
 public:
  Grower(const LevelSpec& row, Prng& rng)
      : row_(row), rng_(rng), walls_(rng.fork(kWallSalt)), splitRng_(rng.fork(kSplitSalt + 1)), chain_(row) {
    end_ = row.targetLength - kFinishRunLength - kTargetPastFinish;
    // The last special piece is due early enough to fit before the finish run.
    agenda_ = makeAgenda(row, rng, kStartAreaLength + 90.0, end_ - 120.0);
  }

  const Chain& grow() {
    int failures = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
      if (chain_.distance() > furthest_ + kProgress) {
        furthest_ = chain_.distance();
        stuck_ = 0;
      }
      if (end_ - chain_.distance() < 3.0) {
        if (tryFinish()) return chain_;
        backtrack();
        continue;
      }
      if (failures >= kFailuresBeforeBacktrack) {
        backtrack();
        failures = 0;
        continue;
      }
      const Choice c = failures >= kFailuresBeforeShortStraight ? Choice{straightPlan(8.0, row_.deckWidth), -1, false}
                                                                : fitToTrack(choose());
      if (c.plan.params.length > 0.0f && chain_.tryAdd(c.plan, c.item, c.save)) {
        if (c.item >= 0) agenda_[static_cast<std::size_t>(c.item)].placed = true;
        failures = 0;
      } else {
        ++failures;
        if (c.item >= 0 && ++agenda_[static_cast<std::size_t>(c.item)].deferrals > kMaxDeferrals) {
          AgendaItem& a = agenda_[static_cast<std::size_t>(c.item)];
          // A big jump finds no room here: it is tried again a stretch further on.
          if ((a.kind == Special::BigJump || a.kind == Special::SplitLine) && a.postponed < (a.kind == Special::SplitLine ? kSplitRetries : kBigJumpRetries)) {
            ++a.postponed;
            a.deferrals = a.turnedAt = 0;
            a.due = chain_.distance() + kBigJumpPostpone;
          } else {
            a.dropped = true;
          }
        }
      }
    }
    // Out of steps: finish where the track stands.
    chain_.force(straightPlan(kFinishRunLength, row_.deckWidth, PieceKind::FinishRun));
    chain_.force(straightPlan(kRunOffLength, row_.deckWidth, PieceKind::RunOff));
    return chain_;
  }

 private:
  bool tryFinish() {
    if (!chain_.tryAdd(straightPlan(kFinishRunLength, row_.deckWidth, PieceKind::FinishRun), -1, false)) return false;
    if (chain_.tryAdd(straightPlan(kRunOffLength, row_.deckWidth, PieceKind::RunOff), -1, false)) return true;
    chain_.pop();
    return false;
  }

  // Takes pieces back off: one at first, twice as many each time the track
  // fails again without getting further, so a track boxed in by itself backs
  // out of the corner instead of retrying its last piece for ever.
  void backtrack() {
    const int pieces = 1 << std::min(stuck_++, 4);
    for (int i = 0; i < pieces && chain_.size() > 1; ++i) {
      const Placed p = chain_.pop();
      if (p.agendaItem >= 0) agenda_[static_cast<std::size_t>(p.agendaItem)].placed = false;
    }
  }

  int dueItem() const {
    for (std::size_t i = 0; i < agenda_.size(); ++i) {
      const AgendaItem& a = agenda_[i];
      if (a.placed || a.dropped) continue;
      return a.due <= chain_.distance() + 5.0 ? static_cast<int>(i) : -1;
    }
    return -1;
  }

  PieceSite site() const { return {trig::degrees(chain_.end().yaw), chain_.end().position.y}; }

  Choice saveStraight() { return {drawStraight(rng_, row_, kSaveStraightMin, kSaveStraightMax), -1, true}; }

  Choice choose() {
    const double since = chain_.distance() - chain_.lastSave();
    const bool saveDue = since >= (chain_.hasSave() ? kSaveSpacing : kFirstSaveAfter);
    // Off a big jump's hill the jeep is far faster than it launched: a long straight to brake on.
    if (const double left = chain_.bigJumpRunOutLeft(); left > 0.0) {
      Choice c = saveDue ? saveStraight() : Choice{};
      c.plan = straightPlan(std::max(std::ceil(left), saveDue ? kSaveStraightMin : 10.0), row_.deckWidth);
      return c;
    }
    if (saveDue) return saveStraight();
    // Off a landing pad the jeep is still at launch speed: a straight to brake on before anything slower.
    if (chain_.lastKind() == PieceKind::Jump) return {drawStraight(rng_, row_, kJumpRunOut, kJumpRunOut + 10.0)};
    const int item = dueItem();
    if (item < 0) {
      if (rng_.chance(row_.straightShare)) return {drawStraight(rng_, row_, 15.0, 45.0)};
      return {drawCurve(rng_, row_, site())};
    }
    const PieceKind last = chain_.lastKind();
    switch (agenda_[static_cast<std::size_t>(item)].kind) {
      case Special::Plank:
        // A plank is only ever entered from a straight.
        if (last != PieceKind::Straight && last != PieceKind::StartArea) return {drawStraight(rng_, row_, 18.0, 26.0)};
        return {drawPlank(rng_, row_), item};
      case Special::Jump: {
        const double run = chain_.straightRun();
        if (run < kJumpApproach) return {straightPlan(std::ceil(kJumpApproach - run) + 2.0, row_.deckWidth)};
        if (since < kJumpRunUp)
          return {straightPlan(std::clamp(std::round(kJumpRunUp - since + 2.0), 10.0, 45.0), row_.deckWidth)};
        return {drawJump(rng_, row_), item};
      }
      case Special::BigJump: {
        // A long straight jump that keeps running into the track: turn elsewhere first.
        AgendaItem& a = agenda_[static_cast<std::size_t>(item)];
        if (a.deferrals >= a.turnedAt + 2) {
          a.turnedAt = a.deferrals;
          return {drawCurve(rng_, row_, site())};
        }
        const PiecePlan jump = drawBigJump(rng_, row_);
        // High enough to come down the whole hill, or climb first.
        if (site().height - jumpFall(jump.params) < kMinDeckHeight + 3.0)
          return {drawRamp(rng_, row_, site(), kMaxDeckHeight)};
        // A save point before the run-up, so the next one comes in time after the hill.
        const double run = chain_.straightRun();
        const double toLip = std::max(0.0, kBigJumpApproach - run);
        if (since + toLip + alongTrack(jump) + kSavePointAt > kMaxSaveGap) {
          // Save points keep their spacing: fill until one is due early.
          if (since >= kEarlySaveAfter) return saveStraight();
          return {drawStraight(rng_, row_, 15.0, 45.0)};
        }
        if (run < kBigJumpApproach) return {straightPlan(std::ceil(kBigJumpApproach - run) + 2.0, row_.deckWidth)};
        if (since < kJumpRunUp)
          return {straightPlan(std::clamp(std::round(kJumpRunUp - since + 2.0), 10.0, 45.0), row_.deckWidth)};
        return {jump, item};
      }
      case Special::Banked: {
        PiecePlan turn = drawBankedTurn(rng_, row_, site());
        steepenIntoWall(turn, walls_, row_);
        return {turn, item};
      }
      case Special::SplitLine: {
        // Entered from a straight, and wholly inside the stretch to the next
        // save point, so a revival always finds the jeep a shared deck.
        AgendaItem& a = agenda_[static_cast<std::size_t>(item)];
        if (a.deferrals >= a.turnedAt + 2) {
          a.turnedAt = a.deferrals;
          return {drawCurve(rng_, row_, site())};
        }
        if (last != PieceKind::Straight && last != PieceKind::StartArea) return {drawStraight(rng_, row_, 18.0, 26.0)};
        const PiecePlan split = drawSplitLine(splitRng_, row_);
        if (since + split.params.length + kSavePointAt > kMaxSaveGap)
          return since >= kEarlySaveAfter ? saveStraight() : Choice{drawStraight(rng_, row_, 15.0, 45.0)};
        return {split, item};
      }
      case Special::Ramp:
        return {drawRamp(rng_, row_, site(), rng_.range(30.0, 75.0)), item};
      case Special::Bumps:
        return {drawBumps(rng_, row_), item};
    }
    return {drawStraight(rng_, row_, 15.0, 45.0)};
  }

  // Trims a choice to the length left and to the save point spacing.
  Choice fitToTrack(Choice c) {
    const double remain = end_ - chain_.distance();
    const double since = chain_.distance() - chain_.lastSave();
    if (c.plan.params.length > remain) {
      // A special piece drawn too long is drawn again while there is room
      // for one; near the finish what does not fit is left out, and a
      // straight closes the gap.
      if (c.item >= 0 && remain > kRoomForSpecial) return {};
      if (c.item >= 0) agenda_[static_cast<std::size_t>(c.item)].dropped = true;
      const bool save = c.save && remain >= kSaveStraightMin;
      return {straightPlan(std::ceil(remain), row_.deckWidth), -1, save};
    }
    // The save point after this piece would lie kSavePointAt into the next one.
    if (!c.save && since + alongTrack(c.plan) + kSavePointAt > kMaxSaveGap) {
      if (since >= kEarlySaveAfter) return saveStraight();
      return {};  // too long to reach a save point in time: draw again
    }
    return c;
  }

  const LevelSpec& row_;
  Prng& rng_;
  Prng walls_;  // which banked turns become steep walls
  Prng splitRng_;  // split lines' shapes, apart from the rest of the track's draws
  Chain chain_;
  std::vector<AgendaItem> agenda_;
  double end_ = 0;
  double furthest_ = 0;  // the longest the track has been
  int stuck_ = 0;        // backtracks since it last got further
};

Sample sampleOf(const Frame& f, int piece) {
  Sample s;
  s.position = glm::vec3(f.position);
  double yaw = trig::degrees(f.yaw);
  while (yaw > 180.0) yaw -= 360.0;
  while (yaw <= -180.0) yaw += 360.0;
  s.yaw = static_cast<float>(yaw);
  s.pitch = static_cast<float>(trig::degrees(f.pitch));
  s.bank = static_cast<float>(trig::degrees(f.bank));
  s.width = static_cast<float>(f.width);
  s.distance = static_cast<float>(f.distance);
  s.piece = piece;
  s.deck = f.deck;
  return s;
}

}  // namespace

TrackLayout generateTrack(const LevelSpec& row) {
  Prng rng(row.seed);
  Grower grower(row, rng);
  const Chain& chain = grower.grow();

  TrackLayout t;
  t.level = row.level;
  t.seed = row.seed;
  std::vector<int> savePieces;
  for (std::size_t k = 0; k < chain.pieces().size(); ++k) {
    const Placed& p = chain.pieces()[k];
    const int piece = static_cast<int>(k);
    Piece out{p.plan.kind, static_cast<int>(t.centreline.size()), 0, p.plan.params};
    // The frame a piece starts on is the one its predecessor ended on.
    for (std::size_t i = k == 0 ? 0 : 1; i < p.frames.size(); ++i) t.centreline.push_back(sampleOf(p.frames[i], piece));
    out.lastSample = static_cast<int>(t.centreline.size()) - 1;
    t.pieces.push_back(out);
    if (p.save) savePieces.push_back(piece);
    if (p.branch.empty()) {
      addPieceDeck(piece, p.plan, p.frames, t.slabs, t.visuals);
    } else {
      addSplitDeck(piece, p.plan, p.frames, p.branch, t.slabs, t.visuals);
      t.branches.push_back(branchOf(t, piece, p.branch));
    }
  }
  // A jeep still driven at the end of the run-off meets a wall, not the drop.
  addEndBarrier(static_cast<int>(chain.pieces().size()) - 1, chain.pieces().back().frames.back(), t.slabs);
  t.length = t.centreline.back().distance;
  addPillars(t.centreline, static_cast<int>(t.pieces.size()), t.visuals);
  placeMarkers(t, row, savePieces, Prng(row.seed).fork(kMarkerSalt));
  placeBranchDiamonds(t);
  t.failureZones = buildTrackZones(t);
  return t;
}

TrackLayout generateTrack(int level) { return generateTrack(levelSpec(level)); }

}  // namespace content::track
