#pragma once
// A generated track as plain data: the centreline, the pieces, the deck
// geometry and the markers. The gameplay scene builder turns it into scene
// objects (colliders, meshes, triggers); nothing here knows the engine.
//
// Axes as everywhere in the game: +Y up, +Z forward, +X right; yaw is degrees
// from +Z, positive turning right. Angles are stored so that
// engine::quatFromEuler({pitch, yaw, bank}) orients a deck: pitch follows the
// engine's convention (positive pitch tips the nose down, so a climbing deck
// has negative pitch) and a positive bank raises the right-hand edge.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace content::track {

enum class PieceKind : std::uint8_t {
  StartArea,  // flat straight the jeep starts on
  Straight,
  CurveLeft,
  CurveRight,
  BankLeft,  // banked turn, deck tilted into the turn
  BankRight,
  RampUp,
  RampDown,
  Jump,       // kicker, gap, down-sloped landing pad
  Bumps,      // sinusoidal deck
  Plank,      // narrow straight deck
  FinishRun,  // flat straight ending at the finish line
  RunOff,     // flat straight past the finish for braking
  SplitLine,  // the deck parts in two and meets again (SplitLine.h): this is the safe line
};
std::string_view pieceName(PieceKind kind);

// The shape a piece was built with. Fields that a kind does not use stay 0.
struct PieceParams {
  float length = 0;        // horizontal length of the whole piece
  float width = 0;         // deck width
  float radius = 0;        // turns: tightest radius
  float turnDeg = 0;       // turns: heading change, positive to the right
  float bankDeg = 0;       // banked turns: full bank (engine roll; negative = right edge low)
  float slopeDeg = 0;      // ramps: steepest slope, positive climbing
  float kickerLength = 0;  // jumps: the takeoff kicker
  float kickerRise = 0;
  float takeoffDeg = 0;  // slope of the kicker's lip
  float gap = 0;         // horizontal gap between lip and landing pad
  float drop = 0;        // how much lower the landing pad starts than the lip
  float landingLength = 0;
  float landingSlopeDeg = 0;  // downward slope where the pad starts
  // Big jumps: the pad is a landing hill that steepens from landingSlopeDeg
  // to hillSlopeDeg over its first landingSteep metres (under the flights),
  // then eases onto the flat. 0 for a plain pad, which only eases.
  float landingSteep = 0;
  float hillSlopeDeg = 0;
  float launchSpeed = 0;      // speed the jump was checked for
  float amplitude = 0;        // bumps: height of the wave about its middle
  float wavelength = 0;
  float branchWidth = 0;      // split lines: the risky line's deck width
  bool operator==(const PieceParams&) const = default;
};

struct Piece {
  PieceKind kind = PieceKind::Straight;
  // This piece's centreline samples, both included; pieces tile the centreline
  // in order, and the sample where two pieces meet belongs to the earlier one.
  int firstSample = 0;
  int lastSample = 0;
  PieceParams params;
  bool operator==(const Piece&) const = default;
};

// One point of the centreline, on top of the deck in its middle.
struct Sample {
  glm::vec3 position{0.0f};
  float yaw = 0;       // degrees
  float pitch = 0;     // degrees, engine convention (negative climbs)
  float bank = 0;      // degrees, positive raises the right edge
  float width = 0;     // deck width here
  float distance = 0;  // metres along the centreline from the first sample
  int piece = 0;
  bool deck = true;  // false over a jump's gap: the line is the lip-to-pad chord
  bool operator==(const Sample&) const = default;
};

// What a triangle is drawn as; the builder picks colours by it.
// The barrier at the run-off's end is blocks of two colours in turn.
enum class Surface : std::uint8_t { DeckTop, DeckSide, Curb, Pillar, Kicker, Plank, Barrier, BarrierStripe };

// Triangles wind counter-clockwise seen from outside: cross(b - a, c - a)
// points out of the solid (the right-hand rule). Normals are left to the
// builder.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;  // three per triangle
  bool operator==(const Mesh&) const = default;
};

// A closed solid of deck: the collision shape and its drawing in one. A jump
// has two (kicker, landing pad); the run-off two (its deck, and the barrier
// across its end); every other piece one.
struct Slab {
  int piece = 0;
  Mesh mesh;
  std::vector<Surface> triangleSurface;  // one per triangle: top, side, kicker or plank
  bool operator==(const Slab&) const = default;
};

// Drawn only, never collided with: curbs along the edges, pillars to the ground.
struct VisualPart {
  int piece = 0;
  Surface surface = Surface::Curb;
  Mesh mesh;
  bool operator==(const VisualPart&) const = default;
};

enum class MarkerKind : std::uint8_t { Start, Coin, Diamond, Heart, Checkpoint, SavePoint, Finish };

struct Marker {
  MarkerKind kind = MarkerKind::Coin;
  glm::vec3 position{0.0f};     // the pickup's centre, or the pose's foot point
  float yaw = 0;                // facing along the track, degrees
  glm::vec3 halfExtents{0.0f};  // checkpoint banner and finish trigger: box across the deck
  int sample = 0;               // the centreline sample it stands over
  bool operator==(const Marker&) const = default;
};

// A trigger box turned by yaw degrees about +Y.
struct TriggerBox {
  glm::vec3 centre{0.0f};
  glm::vec3 halfExtents{0.0f};
  float yaw = 0;
  bool operator==(const TriggerBox&) const = default;
};

// A second line beside one piece: it parts from the centreline where the
// piece starts and meets it again where the piece ends (a split line's risky line).
struct Branch {
  int piece = 0;
  int fork = 0, rejoin = 0;  // the centreline samples it parts from and meets again
  float length = 0;          // metres along its own line
  // Its own samples, fork to rejoin. Their distance is the centreline's,
  // spread evenly over the stretch it runs beside, so the way along the track
  // reads the same on either line.
  std::vector<Sample> line;
  bool operator==(const Branch&) const = default;
};

struct TrackLayout {
  int level = 0;
  std::uint64_t seed = 0;
  float length = 0;  // centreline length, start to the run-off's end
  std::vector<Sample> centreline;
  std::vector<Piece> pieces;
  std::vector<Slab> slabs;
  std::vector<VisualPart> visuals;
  std::vector<Marker> markers;
  std::vector<TriggerBox> failureZones;  // a jeep entering one has fallen off
  std::vector<Branch> branches;
  bool operator==(const TrackLayout&) const = default;
};

}  // namespace content::track
