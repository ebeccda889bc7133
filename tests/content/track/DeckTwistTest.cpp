// A banked deck twists as its lean builds up and unwinds. Where the twist
// starts, stops or turns back abruptly, the deck's edges fold along a crease
// the centreline never shows: two banked turns leaning the same way, laid one
// after the other, unwind to flat and lean straight back in, and a jeep on the
// high side drops into a V it cannot ride out at speed. These checks hold the
// edges to bending about as smoothly as the middle of the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TrackFixture.h"
#include "content/track/Frame.h"
#include "content/track/Pieces.h"
#include "content/track/PieceChoice.h"
#include "content/track/Trig.h"

using namespace tracktest;

namespace {

// One cross-section of the deck: its middle and its right-hand direction.
struct Section {
  glm::dvec3 middle;
  glm::dvec3 right;
  double width;
  int sample = -1;  // the centreline sample it stands for, if any
};

// How much sharper the line `lateral` metres right of the middle bends up or
// down at section i than the middle does, per metre of track (1/m).
double extraBend(const std::vector<Section>& d, std::size_t i, double lateral) {
  auto bend = [&](double u) {
    const glm::dvec3 a = d[i - 1].middle + d[i - 1].right * u, b = d[i].middle + d[i].right * u,
                     c = d[i + 1].middle + d[i + 1].right * u;
    const double in = glm::length(glm::dvec2(b.x - a.x, b.z - a.z)), out = glm::length(glm::dvec2(c.x - b.x, c.z - b.z));
    return ((c.y - b.y) / out - (b.y - a.y) / in) / (0.5 * (in + out));
  };
  return std::abs(bend(lateral) - bend(0.0));
}

// The worst extra bend along a run of sections, at the edges and halfway out.
struct Worst {
  double bend = 0;
  std::size_t at = 0;
};
Worst worstExtraBend(const std::vector<Section>& d) {
  Worst w;
  for (std::size_t i = 1; i + 1 < d.size(); ++i) {
    const double half = std::min({d[i - 1].width, d[i].width, d[i + 1].width}) / 2.0;
    for (double f : {-1.0, -0.5, 0.5, 1.0}) {
      const double b = extraBend(d, i, f * half);
      if (b > w.bend) w = {b, i};
    }
  }
  return w;
}

// Tighter than this and a jeep's springs, loaded on the high side of a bank,
// bottom out and the chassis strikes the deck (the kicker's sag, at a similar
// speed, is held to about the same).
constexpr double kMaxExtraBend = 0.05;

PiecePlan bankedTurn(double turnDeg, double bankDeg, double length) {
  PiecePlan p;
  p.kind = turnDeg < 0 ? PieceKind::BankLeft : PieceKind::BankRight;
  p.params.length = static_cast<float>(length);
  p.params.width = 9.0f;
  p.params.turnDeg = static_cast<float>(turnDeg);
  p.params.bankDeg = static_cast<float>(bankDeg);
  return p;
}

std::vector<Section> sectionsOf(const std::vector<PiecePlan>& plans) {
  std::vector<Section> out;
  Frame at;
  at.position = {0.0, 40.0, 0.0};
  at.width = 9.0;
  for (const PiecePlan& plan : plans) {
    const std::vector<Frame> frames = layFrames(plan, at);
    for (std::size_t i = out.empty() ? 0 : 1; i < frames.size(); ++i)
      out.push_back({frames[i].position, axesOf(frames[i]).right, frames[i].width});
    at = frames.back();
  }
  return out;
}

struct JoinCase {
  const char* name;
  std::vector<PiecePlan> plans;
};

// Leans as steep as their lengths allow (kMaxBankRate), measured on the piece frames: a lone turn between straights,
// two turns leaning the same way back to back (the deepest fold), and two
// leaning opposite ways (the lean passes through flat without stopping).
TEST(DeckTwist, BankedTurnsBendTheirEdgesSmoothlyWhereverTheyJoin) {
  const JoinCase cases[] = {
      {"lone steep turn", {straightPlan(20, 9), bankedTurn(-90, 28, 120), straightPlan(20, 9)}},
      {"same lean back to back", {bankedTurn(-42, 12, 43), bankedTurn(-61, 15, 54)}},
      {"short gentle pair", {bankedTurn(40, -8, 30), bankedTurn(40, -8, 30)}},
      {"opposite leans", {bankedTurn(-50, 14, 50), bankedTurn(50, -14, 50)}},
  };
  for (const JoinCase& c : cases) {
    const Worst w = worstExtraBend(sectionsOf(c.plans));
    EXPECT_LE(w.bend, kMaxExtraBend) << c.name << ": at section " << w.at;
  }
}

// The same check on every deck the levels lay, across piece joints included.
TEST(DeckTwist, EveryLevelsDeckEdgesBendAboutAsSmoothlyAsItsMiddle) {
  for (int level = 1; level <= 50; ++level) {
    const TrackLayout& t = levelTrack(level);
    Worst worst;
    int worstSample = 0;
    std::vector<Section> run;
    auto flush = [&] {
      const Worst w = worstExtraBend(run);
      if (w.bend > worst.bend) {
        worst = w;
        worstSample = run[w.at].sample;
      }
      run.clear();
    };
    // A jump's gap ends one run of deck and its landing starts the next.
    for (std::size_t i = 0; i < t.centreline.size(); ++i) {
      const Sample& s = t.centreline[i];
      if (!s.deck) {
        flush();
        continue;
      }
      run.push_back({glm::dvec3(s.position), glm::dvec3(axesOf(s).right), s.width, static_cast<int>(i)});
    }
    flush();
    const Sample& s = t.centreline[static_cast<std::size_t>(worstSample)];
    EXPECT_LE(worst.bend, kMaxExtraBend) << "level " << level << " near " << s.distance << " m ("
                                         << pieceName(t.pieces[static_cast<std::size_t>(s.piece)].kind) << ")";
  }
}

}  // namespace
