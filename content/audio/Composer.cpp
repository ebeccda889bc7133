#include "content/audio/Composer.h"

#include <algorithm>
#include <array>
#include <utility>
#include <bit>
#include <map>
#include <span>
#include <tuple>

#include "content/audio/Synth.h"

namespace content::audio {

using namespace synth;

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kChordsPerSection = 4;
// A note still sounding at the loop point fades out over this many frames
// just before it, instead of spilling over the seam.
constexpr std::size_t kSeamFade = 2048;
// Fixed registers, whatever the key, so every track sits the same way under the sound effects.
constexpr int kBassLow = 33;   // A1
constexpr int kChordLow = 53;  // F3
constexpr int kArpLow = 60;    // C4
constexpr int kLeadBase = 60;  // the lead counts scale degrees from the tonic above this
constexpr int kLeadLow = 67;   // G4
constexpr int kLeadHigh = 84;  // C6

// Scale degrees (0 = I) of the chord roots, four chords a section.
constexpr std::array<std::array<int, 4>, 9> kProgressions{{
    {0, 4, 5, 3},  // I V vi IV
    {3, 4, 2, 5},  // IV V iii vi
    {0, 5, 3, 4},  // I vi IV V
    {5, 3, 0, 4},  // vi IV I V
    {0, 3, 5, 4},  // I IV vi V
    {0, 2, 3, 4},  // I iii IV V
    {3, 0, 4, 5},  // IV I V vi
    {0, 6, 3, 0},  // I bVII IV I, for the mixolydian tracks
    {1, 4, 0, 3},  // ii V I IV
}};

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

class Scale {
 public:
  Scale(int tonic, bool mixolydian) : pc_(floorMod(tonic, 12)), flat7_(mixolydian) {}
  // The MIDI note of a scale degree counted from the tonic above `base`.
  int note(int degree, int base) const {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    const int d = floorMod(degree, 7);
    const int step = (d == 6 && flat7_) ? 10 : kMajor[d];
    return base + floorMod(pc_ - base, 12) + 12 * floorDiv(degree, 7) + step;
  }
  // A degree's pitch class moved into [low, low + 12).
  int inWindow(int degree, int low) const {
    const int n = note(degree, 0);
    return low + floorMod(n - low, 12);
  }

 private:
  int pc_;
  bool flat7_;
};

// Velocity of one pattern character: 'X' accent, 'x' normal, 'o' ghost.
float hit(char c) {
  switch (c) {
    case 'X': return 1.0f;
    case 'x': return 0.75f;
    case 'o': return 0.45f;
    default: return 0.0f;
  }
}

struct GrooveDef {
  const char* kick;
  const char* snare;
  const char* fill;  // the snare line of a section's last bar
  Drum snareDrum;
  float snareLevel;
  const char* hat;
  Drum hatDrum;
  const char* extra;
  Drum extraDrum;
  bool crash;
};

GrooveDef grooveDef(Groove g) {
  switch (g) {
    case Groove::Rock:
      return {"X.......X.x.....", "....X.......X...", "....X...x.x.XxXX", Drum::Snare, 0.5f,
              "x.o.x.o.x.o.x.o.", Drum::ClosedHat, "", Drum::Shaker, true};
    case Groove::FourFloor:
      return {"X...X...X...X...", "....X.......X...", "....X.......xxXX", Drum::Clap, 0.45f,
              ".o.o.o.o.o.o.o.o", Drum::ClosedHat, "..x...x...x...x.", Drum::OpenHat, true};
    case Groove::Breakbeat:
      return {"X.....x...X.....", "....X..o.o..X..o", "....X..o.oxxXxXX", Drum::Snare, 0.5f,
              "xoxoxoxoxoxoxoxo", Drum::ClosedHat, "", Drum::Shaker, true};
    case Groove::HalfTime:
      return {"X.........x.....", "........X.......", "........X...xxXX", Drum::Snare, 0.5f,
              "x.x.x.x.x.x.x.x.", Drum::ClosedHat, "oooooooooooooooo", Drum::Shaker, true};
    case Groove::TwoStep:
      return {"X.......X.......", "....X.......X...", "....X.......X.XX", Drum::Snare, 0.45f,
              "x.x.x.x.x.x.x.x.", Drum::Shaker, "", Drum::Shaker, true};
    case Groove::Ska:
      return {"X.......X.......", "....x.......X...", "....x.......XXXX", Drum::Snare, 0.45f,
              "o.o.o.o.o.o.o.o.", Drum::ClosedHat, "..x...x...x...x.", Drum::OpenHat, true};
    case Groove::Light:
      return {"X.........x.....", "....x.......x...", "....x.......x.xx", Drum::Rim, 0.35f,
              "o.ox.oxoo.ox.oxo", Drum::Shaker, "", Drum::Shaker, false};
  }
  return grooveDef(Groove::Rock);
}

float drumLevel(Drum d) {
  switch (d) {
    case Drum::Kick: return 0.6f;
    case Drum::ClosedHat: return 0.18f;
    case Drum::OpenHat: return 0.13f;
    case Drum::Shaker: return 0.16f;
    case Drum::Crash: return 0.2f;
    default: return 0.5f;
  }
}

// The mix being built, one section at a time: every section of a kind ('A'
// or 'B') plays the same notes, so each kind is rendered once, with room for
// its last notes to ring on, and the loop is laid out from those renderings.
// Notes of one instrument and pitch whose gates are within a factor of two
// share one rendering, held for the longest of them; the shorter ones are
// that rendering cut at their gate with the instrument's own release.
// Rendering is most of the start-up cost, and this bounds it.
class Loop {
 public:
  Loop(Studio& studio, std::size_t sectionFrames, std::uint32_t seed)
      : studio_(studio),
        sectionFrames_(sectionFrames),
        kinds_{&studio.buffer(0, sectionFrames + kTail), &studio.buffer(1, sectionFrames + kTail)},
        seed_(seed) {}

  // Notes and drums from here on belong to this kind of section; frames count from its start.
  void beginKind(std::size_t kind) { kind_ = kind; }

  void note(Instrument ins, int midi, int frame, int gate, float gain) {
    if (frame < 0 || gate <= 0) return;
    // A struck instrument sounds the same whatever its gate, so one rendering serves every length.
    const bool struck = ins == Instrument::Marimba || ins == Instrument::Bell;
    const Key key{static_cast<int>(ins), midi, struck ? 0 : std::bit_width(static_cast<unsigned>(gate - 1) / 2048u)};
    notes_.push_back({key, kind_, frame, gate, gain});
    int& longest = longest_[key];
    longest = std::max(longest, gate);
  }
  void drum(Drum d, int frame, float gain) {
    if (frame >= 0) addInto(*kinds_[kind_], static_cast<std::size_t>(frame), studio_.drum(d), gain * drumLevel(d), 0, kSeamFade);
  }

  // The loop: the sections' renderings in the order given, each one's tail
  // ringing into the next, the last one's faded out just before the seam.
  std::span<const float> take(const std::vector<std::size_t>& order) {
    std::map<Key, std::vector<float>> rendered;
    for (const auto& [key, gate] : longest_)
      rendered[key] = renderNote(static_cast<Instrument>(std::get<0>(key)), std::get<1>(key), gate,
                                 seed_ + static_cast<std::uint32_t>(std::get<1>(key)));
    for (const Note& n : notes_) {
      const std::vector<float>& v = rendered[n.key];
      const auto release = static_cast<std::size_t>(seconds(releaseSeconds(static_cast<Instrument>(std::get<0>(n.key)))));
      const std::size_t len = std::min(v.size(), static_cast<std::size_t>(n.gate) + release);
      const std::size_t cutFade = len < v.size() ? release : 0;
      addInto(*kinds_[n.kind], static_cast<std::size_t>(n.frame), std::span<const float>(v).first(len), n.gain, cutFade,
              kSeamFade);
    }
    std::vector<float>& out = studio_.buffer(2, order.size() * sectionFrames_);
    for (std::size_t i = 0; i < order.size(); ++i) addInto(out, i * sectionFrames_, *kinds_[order[i]], 1.0f, 0, kSeamFade);
    return out;
  }

 private:
  // Long enough for the longest ring-out (a crash cymbal) to finish inside a rendering.
  static constexpr std::size_t kTail = 2 * static_cast<std::size_t>(kRate);
  using Key = std::tuple<int, int, int>;  // instrument, MIDI note, gate class
  struct Note {
    Key key;
    std::size_t kind;
    int frame, gate;
    float gain;
  };
  Studio& studio_;
  std::size_t sectionFrames_;
  std::array<std::vector<float>*, 2> kinds_;  // the 'A' and 'B' renderings
  std::size_t kind_ = 0;
  std::uint32_t seed_;
  std::vector<Note> notes_;
  std::map<Key, int> longest_;
};

struct MotifNote {
  int step, len, move;
};

int randomMove(Rng& rng) {
  static constexpr int kMoves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 2, 3, -3};
  return kMoves[rng.below(static_cast<int>(std::size(kMoves)))];
}

// A two-bar rhythm with a contour of scale steps; the melody is built by
// repeating it over the chords, so a tune has a hook rather than a ramble.
std::vector<MotifNote> makeMotif(Rng& rng, float density) {
  constexpr int kSteps = 2 * kStepsPerBar;
  std::vector<MotifNote> m;
  int s = 0;
  while (s < kSteps - 4) {
    const float r = rng.unit();
    int len = r < 0.2f + 0.35f * density ? 2 : r < 0.55f + 0.25f * density ? 4 : r < 0.85f ? (s % 4 == 0 ? 6 : 2) : 8;
    if (density > 0.6f && s % 4 == 0 && rng.chance(0.2f)) {
      // A quick pair of sixteenths.
      m.push_back({s, 1, randomMove(rng)});
      m.push_back({s + 1, 1, rng.chance(0.5f) ? 1 : -1});
      s += 2;
      continue;
    }
    const bool rest = s > 0 && rng.chance(0.15f * (1.3f - density));
    len = std::min(len, kSteps - 2 - s);
    if (!rest) m.push_back({s, len, randomMove(rng)});
    s += len;
  }
  if (m.empty()) m.push_back({0, 8, 0});
  return m;
}

struct Chord {
  int root;                 // scale degree
  std::vector<int> degrees;  // chord tones as scale degrees
};

// The chord-tone degree nearest to d.
int nearestChordTone(int d, const Chord& c) {
  for (int dist = 0; dist < 4; ++dist)
    for (int cand : {d - dist, d + dist})
      for (int t : c.degrees)
        if (floorMod(cand - t, 7) == 0) return cand;
  return d;
}

class Composer {
 public:
  Composer(const Style& s, Studio& studio)
      : s_(s),
        scale_(s.tonic, s.mixolydian),
        stepFrames_(static_cast<int>(kRate * 15.0f / s.bpm + 0.5f)),
        sectionBars_(kChordsPerSection * std::max(1, s.barsPerChord)),
        loop_(studio, static_cast<std::size_t>(sectionBars_) * kStepsPerBar * static_cast<std::size_t>(stepFrames_), s.seed),
        rng_(s.seed),
        groove_(grooveDef(s.groove)) {}

  std::span<const float> run() {
    Rng ma(s_.seed), mb(s_.seed ^ 0x9e3779b9u);
    motifs_[0] = makeMotif(ma, s_.leadDensity);
    motifs_[1] = makeMotif(mb, std::min(1.0f, s_.leadDensity + 0.15f));
    for (std::size_t kind = 0; kind < 2; ++kind) {
      const bool b = kind == 1;
      const auto& prog = kProgressions[static_cast<std::size_t>(b ? s_.progressionB : s_.progressionA) % kProgressions.size()];
      std::vector<Chord> chords;
      for (int i = 0; i < sectionBars_; ++i)
        chords.push_back(chordOf(prog[static_cast<std::size_t>(i / std::max(1, s_.barsPerChord))]));
      loop_.beginKind(kind);
      for (int i = 0; i < sectionBars_; ++i) {
        drums(i, i == 0, i == sectionBars_ - 1);
        bass(i, chords[static_cast<std::size_t>(i)]);
        comp(i, chords[static_cast<std::size_t>(i)]);
      }
      lead(chords, b ? 1 : 0);
    }
    std::vector<std::size_t> order;
    for (char c : s_.form) order.push_back(c == 'B' ? 1 : 0);
    return loop_.take(order);
  }

 private:
  Chord chordOf(int root) const {
    Chord c{root, {root, root + 2, root + 4}};
    if (s_.sevenths) c.degrees.push_back(root + 6);
    return c;
  }

  // The frame of a step, with swing pushing the off-beat eighths late.
  int frameOf(int step) const {
    int f = step * stepFrames_;
    if (floorMod(step, 4) == 2) f += static_cast<int>(s_.swing * 2.0f * static_cast<float>(stepFrames_));
    return f;
  }
  float human() { return 1.0f + 0.06f * rng_.bipolar(); }

  void drums(int bar, bool sectionStart, bool fill) {
    const int base = bar * kStepsPerBar;
    for (int i = 0; i < kStepsPerBar; ++i) {
      const int f = frameOf(base + i);
      if (float v = hit(groove_.kick[i])) loop_.drum(Drum::Kick, f, v);
      const char* snare = fill ? groove_.fill : groove_.snare;
      if (float v = hit(snare[i])) loop_.drum(groove_.snareDrum, f, v * groove_.snareLevel / 0.5f * human());
      if (float v = hit(groove_.hat[i])) loop_.drum(groove_.hatDrum, f, v * human());
      if (groove_.extra[0])
        if (float v = hit(groove_.extra[i])) loop_.drum(groove_.extraDrum, f, v * human());
    }
    if (sectionStart && groove_.crash) loop_.drum(Drum::Crash, frameOf(base), 1.0f);
  }

  void bass(int bar, const Chord& c) {
    struct Hit {
      int step, len, role;  // role: 0 root, 1 third, 2 fifth, 3 octave, 4 sixth
    };
    static const std::vector<Hit> kPump = {{0, 2, 0}, {2, 2, 0}, {4, 2, 0}, {6, 2, 0}, {8, 2, 0}, {10, 2, 0}, {12, 2, 0}, {14, 2, 3}};
    static const std::vector<Hit> kRootFifth = {{0, 6, 0}, {6, 2, 0}, {8, 6, 2}, {14, 2, 0}};
    static const std::vector<Hit> kGallop = {{0, 2, 0}, {3, 1, 0}, {4, 2, 0}, {8, 2, 0}, {11, 1, 0}, {12, 2, 2}};
    static const std::vector<Hit> kSyncopated = {{0, 3, 0}, {3, 3, 0}, {6, 2, 3}, {10, 2, 0}, {12, 2, 2}, {14, 2, 3}};
    static const std::vector<Hit> kWalking = {{0, 4, 0}, {4, 4, 1}, {8, 4, 2}, {12, 4, 4}};
    static const std::vector<Hit> kBounce = {{0, 2, 0}, {2, 2, 3}, {4, 2, 0}, {6, 2, 3}, {8, 2, 0}, {10, 2, 3}, {12, 2, 0}, {14, 2, 3}};
    const std::vector<Hit>* p = &kPump;
    switch (s_.bass) {
      case BassLine::Pump8: p = &kPump; break;
      case BassLine::RootFifth: p = &kRootFifth; break;
      case BassLine::Gallop: p = &kGallop; break;
      case BassLine::Syncopated: p = &kSyncopated; break;
      case BassLine::Walking: p = &kWalking; break;
      case BassLine::OctaveBounce: p = &kBounce; break;
    }
    const int root = scale_.inWindow(c.root, kBassLow);
    for (const Hit& h : *p) {
      int midi = root;
      switch (h.role) {
        case 1: midi = root + (scale_.note(c.root + 2, 0) - scale_.note(c.root, 0)); break;
        case 2: midi = root + (scale_.note(c.root + 4, 0) - scale_.note(c.root, 0)); break;
        case 3: midi = root + 12; break;
        case 4: midi = root + (scale_.note(c.root + 5, 0) - scale_.note(c.root, 0)); break;
        default: break;
      }
      const int step = bar * kStepsPerBar + h.step;
      const float v = (h.step % 8 == 0 ? 1.0f : 0.85f) * human();
      loop_.note(s_.bassSound, midi, frameOf(step), h.len * stepFrames_ * 85 / 100, 0.42f * v);
    }
  }

  void comp(int bar, const Chord& c) {
    std::vector<int> tones;
    for (int d : c.degrees) tones.push_back(scale_.inWindow(d, s_.comping == Comping::Arp16 ? kArpLow : kChordLow));
    std::sort(tones.begin(), tones.end());
    const int base = bar * kStepsPerBar;
    const float level = 0.24f;
    auto chordAt = [&](int step, int gate, float vel, int strumFrames = 0, bool up = false) {
      for (std::size_t k = 0; k < tones.size(); ++k) {
        const std::size_t idx = up ? tones.size() - 1 - k : k;
        loop_.note(s_.chordSound, tones[idx], frameOf(base + step) + static_cast<int>(k) * strumFrames, gate, level * vel * human());
      }
    };
    switch (s_.comping) {
      case Comping::Sustain:
        chordAt(0, kStepsPerBar * stepFrames_ - stepFrames_ / 2, 0.8f);
        break;
      case Comping::Offbeat:
        for (int st : {2, 6, 10, 14}) chordAt(st, stepFrames_ * 6 / 5, 0.9f);
        break;
      case Comping::Pump8:
        for (int st = 0; st < kStepsPerBar; st += 2) chordAt(st, stepFrames_ * 13 / 10, st % 4 == 2 ? 0.9f : 0.6f);
        break;
      case Comping::Arp16: {
        static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1};
        tones.push_back(tones.front() + 12);
        for (int st = 0; st < kStepsPerBar; ++st) {
          const int i = kOrder[st % 6] % static_cast<int>(tones.size());
          loop_.note(s_.chordSound, tones[static_cast<std::size_t>(i)], frameOf(base + st), stepFrames_ * 4 / 5,
                     level * 1.6f * (st % 4 == 0 ? 0.9f : 0.7f) * human());
        }
        break;
      }
      case Comping::Strum: {
        const int strum = seconds(0.006f);
        static constexpr int kSteps[] = {0, 6, 8, 12, 14};
        static constexpr int kLens[] = {6, 2, 4, 2, 2};
        for (int i = 0; i < 5; ++i) chordAt(kSteps[i], kLens[i] * stepFrames_, kSteps[i] % 4 == 0 ? 0.85f : 0.6f, strum, kSteps[i] % 4 != 0);
        break;
      }
      case Comping::Stabs:
        chordAt(0, 3 * stepFrames_, 0.85f);
        chordAt(6, 2 * stepFrames_, 0.7f);
        chordAt(10, 4 * stepFrames_, 0.8f);
        break;
    }
  }

  void lead(const std::vector<Chord>& chords, int motifIndex) {
    const auto& motif = motifs_[static_cast<std::size_t>(motifIndex)];
    // The melody keeps to G4..C6 whatever the key: above the chords, below shrill.
    int lo = -7;
    while (scale_.note(lo, kLeadBase) < kLeadLow) ++lo;
    int hi = lo;
    while (scale_.note(hi + 1, kLeadBase) <= kLeadHigh) ++hi;
    int cur = lo + (motifIndex == 0 ? 3 : 5);
    const int reps = static_cast<int>(chords.size()) / 2;
    Rng vary(s_.seed + 7919u * static_cast<std::uint32_t>(motifIndex + 1));
    for (int r = 0; r < reps; ++r) {
      const bool lastRep = r == reps - 1;
      for (std::size_t n = 0; n < motif.size(); ++n) {
        const MotifNote& m = motif[n];
        const bool lastNote = n + 1 == motif.size();
        int move = m.move;
        if (r % 2 == 1 && n + 2 >= motif.size()) move = randomMove(vary);  // the answer ends differently
        cur += move;
        if (cur < lo) cur = lo + (lo - cur);
        if (cur > hi) cur = hi - (cur - hi);
        const int localStep = r * 2 * kStepsPerBar + m.step;
        const Chord& c = chords[static_cast<std::size_t>(std::min<int>(localStep / kStepsPerBar, static_cast<int>(chords.size()) - 1))];
        int len = m.len;
        if (m.step % 8 == 0 || len >= 4) cur = nearestChordTone(cur, c);
        if (lastRep && lastNote) {
          // The phrase comes home: the chord's root, held for up to three beats.
          cur = nearestChordTone(cur, Chord{c.root, {c.root}});
          len = std::clamp(2 * kStepsPerBar - 2 - m.step, len, std::max(len, 12));
        }
        cur = std::clamp(cur, lo - 1, hi + 1);
        const int midi = scale_.note(cur, kLeadBase);
        const float v = (m.step % 4 == 0 ? 0.95f : 0.8f) * human();
        loop_.note(s_.leadSound, midi, frameOf(localStep), len * stepFrames_ - stepFrames_ / 3,
                   0.42f * v);
      }
    }
  }

  const Style& s_;
  Scale scale_;
  int stepFrames_;
  int sectionBars_;
  Loop loop_;
  Rng rng_;
  GrooveDef groove_;
  std::array<std::vector<MotifNote>, 2> motifs_;
};

}  // namespace

const std::vector<float>& Studio::drum(Drum d) {
  auto it = drums_.find(d);
  if (it == drums_.end()) it = drums_.emplace(d, renderDrum(d, 0xd5u + 101u * static_cast<std::uint32_t>(d))).first;
  return it->second;
}

std::vector<float>& Studio::buffer(std::size_t index, std::size_t frames) {
  std::vector<float>& b = buffers_[std::min(index, kBuffers - 1)];
  b.assign(frames, 0.0f);
  return b;
}

std::vector<float> Studio::handOver(std::span<const float> composed) {
  for (std::vector<float>& b : buffers_)
    if (!b.empty() && b.data() == composed.data() && b.size() == composed.size()) return std::exchange(b, {});
  return std::vector<float>(composed.begin(), composed.end());
}

std::span<const float> compose(const Style& style, Studio& studio) { return Composer(style, studio).run(); }

}  // namespace content::audio
